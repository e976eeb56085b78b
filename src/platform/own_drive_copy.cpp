// DosFiles::copy_to_own_drive: how a data file of the installed tree becomes
// the user's own, whole or not at all. No close or unlink is checked: each
// descriptor is synced, only read or unused, and a temporary file that will
// not go does no harm.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "platform/dos_files.h"

namespace ruk {

namespace fs = std::filesystem;

namespace {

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
bool take_name(const std::string& temp, const fs::path& target, CopyOver over) {
    if (over == CopyOver::keep) {
        if (::link(temp.c_str(), target.c_str()) == 0 || errno == EEXIST) {
            ::unlink(temp.c_str());
            return true;
        }
        if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK) return false;
    }
    return ::rename(temp.c_str(), target.c_str()) == 0;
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

    std::string temp = target->string() + ".ruk-XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) return false;
    ::close(fd);
    bool ok = fs::copy_file(*source, temp, fs::copy_options::overwrite_existing, error);
    // The installed file may be read-only; the copy is there to be learnt in.
    if (ok) fs::permissions(temp, fs::perms::owner_read | fs::perms::owner_write, error);
    ok = ok && !error;
    if (ok) {
        fd = ::open(temp.c_str(), O_RDONLY);
        ok = fd >= 0 && ::fsync(fd) == 0;
        if (fd >= 0) ::close(fd);
    }
    if (!ok || !take_name(temp, *target, over)) {
        ::unlink(temp.c_str());
        return false;
    }
    // A directory that cannot be synced leaves the new name to the system's
    // own timing; it was only read.
    int dir = ::open(target->parent_path().c_str(), O_RDONLY | O_DIRECTORY);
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
