#include "platform/dos_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace ruk {

namespace fs = std::filesystem;

namespace {

// The file a save should replace: the path itself, or, when it is a symbolic
// link, the file the chain of links ends at (which need not exist yet), so
// that a save through a link rewrites the linked file and the link stays a
// link. Nothing for a chain that loops or is too long.
std::optional<fs::path> resolve_links(fs::path path) {
    constexpr int MaxLinks = 40;  // as the kernel's own limit on a path's links
    for (int hops = 0; hops <= MaxLinks; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error))) return path;
        const fs::path link = fs::read_symlink(path, error);
        if (error) return std::nullopt;
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    return std::nullopt;
}

}  // namespace

void DosFiles::set_own_drive(std::string_view program_path, fs::path root) {
    std::string drive(program_drive(program_path));
    if (drive == "c:" || drive == "C:") return;
    own_drive_ = drive + "\\";
    own_root_ = std::move(root);
}

bool DosFiles::on_own_drive(std::string_view dos_path) const {
    return own_drive_ && dos_path.starts_with(*own_drive_);
}

std::optional<fs::path> DosFiles::map(std::string_view dos_path) const {
    std::string rest(dos_path);
    std::optional<fs::path> base;
    if (on_own_drive(dos_path)) {
        base = own_root_;
        rest.erase(0, own_drive_->size());
    } else if (rest.size() >= 2 && rest[1] == ':') {
        if (rest[0] != 'c' && rest[0] != 'C') return std::nullopt;
        base = data_root_;
        rest.erase(0, 2);
    }
    for (char& c : rest)
        if (c == '\\') c = '/';
    if (!base) return fs::path(rest);
    while (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
    return rest.empty() ? *base : *base / rest;
}

bool DosFiles::exists(std::string_view dos_path) const {
    auto path = map(dos_path);
    if (!path || path->empty()) return false;
    std::error_code error;
    return fs::exists(fs::symlink_status(*path, error)) && !error;
}

bool DosFiles::can_open_for_reading(std::string_view dos_path) const {
    auto path = map(dos_path);
    if (!path || path->empty()) return false;
    std::error_code error;
    if (fs::is_directory(*path, error)) return false;
    std::FILE* file = std::fopen(path->c_str(), "r");
    if (!file) return false;
    std::fclose(file);
    return true;
}

std::FILE* DosFiles::open(std::string_view dos_path, const char* mode) const {
    auto path = map(dos_path);
    if (!path || path->empty()) return nullptr;
    std::error_code error;
    if (fs::is_directory(*path, error)) return nullptr;
    return std::fopen(path->c_str(), mode);
}

ReplaceResult DosFiles::replace_file(std::string_view dos_path,
                                     std::span<const std::uint8_t> bytes) const {
    auto mapped = map(dos_path);
    if (!mapped || mapped->empty()) return ReplaceResult::open_failed;
    // A rename replaces a symbolic link itself, so aim at what it points to.
    // Hard links cannot be kept this way: the renamed file is a new one, and
    // the document's other names keep the old contents.
    auto target = resolve_links(*mapped);
    if (!target) return ReplaceResult::open_failed;
    std::error_code error;
    if (fs::is_directory(*target, error)) return ReplaceResult::open_failed;

    // The temporary file lives beside the target so that the rename cannot
    // cross file systems; its name marks it as ours if a crash leaves it.
    fs::path temp = *target;
    temp += ".ruk-XXXXXX";
    std::string pattern = temp.string();
    int fd = mkstemp(pattern.data());
    if (fd < 0) return ReplaceResult::open_failed;

    // Keep the permissions of the file being replaced; a new file gets the
    // usual 0666 less the umask, as fopen would have given it.
    struct stat old_stat {};
    if (::stat(target->c_str(), &old_stat) == 0) {
        (void)fchmod(fd, old_stat.st_mode & 07777);
    } else {
        mode_t mask = umask(0);
        umask(mask);
        (void)fchmod(fd, 0666 & ~mask);
    }

    const std::uint8_t* p = bytes.data();
    std::size_t left = bytes.size();
    bool ok = true;
    while (left > 0) {
        ssize_t written = ::write(fd, p, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            ok = false;
            break;
        }
        p += written;
        left -= static_cast<std::size_t>(written);
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && ::rename(pattern.c_str(), target->c_str()) != 0) ok = false;
    if (!ok) {
        ::unlink(pattern.c_str());
        return ReplaceResult::write_failed;
    }
    // Make the rename itself durable.
    int dir = ::open(target->parent_path().empty() ? "." : target->parent_path().c_str(),
                     O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
    return ReplaceResult::ok;
}

fs::path DosFiles::data_root_for_executable(const fs::path& executable) {
    return executable.parent_path().parent_path() / "share" / "ruk";
}

}  // namespace ruk
