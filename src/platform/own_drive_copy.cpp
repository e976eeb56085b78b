// DosFiles::copy_to_own_drive: how a data file of the installed tree becomes
// the user's own, whole or not at all. No close or unlink is checked: each
// descriptor is synced, only read or unused, and a temporary file that will
// not go does no harm (the next copy removes it).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

#include "platform/dos_files.h"
#include "platform/file_calls.h"
#include "platform/system_calls.h"
#include "platform/temporary_files.h"

namespace ruk {

namespace fs = std::filesystem;

namespace {

// A copy's temporary file: ".jisyo.dic.ruk-copy-" and six letters or digits.
constexpr std::string_view CopyMarker = ".ruk-copy-";

// Makes the folder and the missing ones above it; new folders are the
// user's alone, as the XDG rule asks of the data folder.
bool make_folders(const fs::path& folder) {
    std::error_code error;
    if (fs::is_directory(folder, error)) return true;
    if (!folder.has_parent_path() || folder.parent_path() == folder) return false;
    if (!make_folders(folder.parent_path())) return false;
    return ::mkdir(folder.c_str(), 0700) == 0 ||
           (errno == EEXIST && fs::is_directory(folder, error));
}

// Gives the finished temporary file its name. With CopyOver::keep a hard link
// cannot replace a file that got the name meanwhile; where the file system has
// no hard links, a rename does the job (the name may then be replaced).
bool take_name(const FileCalls& calls, const std::string& temp, const fs::path& target,
               CopyOver over) {
    if (over == CopyOver::keep) {
        if (::link(temp.c_str(), target.c_str()) == 0 || errno == EEXIST) {
            (void)calls.unlink(temp.c_str());
            return true;
        }
        if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK) return false;
    }
    return calls.rename(temp.c_str(), target.c_str()) == 0;
}

// Every byte of the file `source` into `fd`, from its start.
bool copy_bytes(const FileCalls& calls, const fs::path& source, int fd) {
    const int from = ::open(source.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (from < 0) return false;
    std::vector<std::uint8_t> buffer(64 * 1024);
    off_t offset = 0;
    bool ok = true;
    for (;;) {
        const TransferResult read = read_fully(from, buffer.data(), buffer.size(), offset);
        if (!read.ok()) ok = false;
        if (!read.ok() || read.done == 0) break;
        const TransferResult written =
            write_fully_with([&](const void* bytes, std::size_t count,
                                 off_t at) { return calls.write_at(fd, bytes, count, at); },
                             buffer.data(), read.done, offset);
        if (!written.ok()) {
            ok = false;
            break;
        }
        offset += static_cast<off_t>(read.done);
    }
    ::close(from);
    return ok;
}

}  // namespace

bool DosFiles::copy_to_own_drive(std::string_view from, std::string_view to, CopyOver over) const {
    if (!on_own_drive(to)) return false;
    auto source = map(from);
    auto target = map(to);
    if (!source || !target || target->empty()) return false;
    // Only a regular file is copied: reading a FIFO would wait for a writer.
    std::error_code error;
    if (!fs::is_regular_file(*source, error) || !make_folders(target->parent_path())) return false;

    // What a copy killed before it had its name left behind.
    remove_leftover_temporaries(*calls_, *target, CopyMarker);
    std::string temp;
    // Made for the user alone (0600), whatever the installed file's mode: the
    // copy is there to be learnt in. Kept open to the end, which keeps it
    // locked: a copy under way is no leftover to another program's clean-up.
    const int fd = make_temporary_file(*target, CopyMarker, temp);
    if (fd < 0) return false;
    const bool ok = copy_bytes(*calls_, *source, fd) && calls_->sync(fd) == 0;
    if (!ok || !take_name(*calls_, temp, *target, over)) {
        (void)calls_->unlink(temp.c_str());
        ::close(fd);
        return false;
    }
    ::close(fd);
    // A directory that cannot be synced leaves the new name to the system's
    // own timing; it was only read.
    int dir = ::open(target->parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool DosFiles::can_copy_to_own_drive(std::string_view to) const {
    if (!on_own_drive(to)) return false;
    auto target = map(to);
    if (!target || target->empty() || !make_folders(target->parent_path())) return false;
    return ::access(target->parent_path().c_str(), W_OK | X_OK) == 0;
}

}  // namespace ruk
