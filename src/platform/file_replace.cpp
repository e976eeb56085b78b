// Saving a file so that it stays what it was: its owner, group, mode and hard
// links are kept, and a failed save leaves the old bytes as they were. No
// close is checked: each descriptor is synced, only read, or failed already.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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

// A save's temporary file: ".MEMO.TXT.ruk-save-" and six letters or digits.
constexpr std::string_view SaveMarker = ".ruk-save-";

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

fs::path directory_of(const fs::path& target) {
    return target.parent_path().empty() ? fs::path(".") : target.parent_path();
}

// Every byte at `offset`; the count written so far is kept in `done`.
bool write_at(const FileCalls& calls, int fd, const std::uint8_t* bytes, std::size_t count,
              off_t offset, std::size_t& done, int& error) {
    const TransferResult written =
        write_fully_with([&](const void* from, std::size_t left,
                             off_t at) { return calls.write_at(fd, from, left, at); },
                         bytes, count, offset);
    done = written.done;
    if (!written.ok()) error = written.error;
    return written.ok();
}

// The file's bytes, as many as `bytes` holds or fewer when the file is
// shorter than it was a moment ago.
bool read_whole(int fd, std::vector<std::uint8_t>& bytes, int& error) {
    const TransferResult read = read_fully(fd, bytes.data(), bytes.size(), 0);
    if (!read.ok()) {
        error = read.error;
        return false;
    }
    bytes.resize(read.done);
    return true;
}

void sync_directory(const fs::path& target) {
    int dir = ::open(directory_of(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A directory that cannot be synced (some file systems refuse) leaves
    // the new name to the system's own timing; it was only read.
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
}

enum class Outcome { done, failed, take_the_other_way };

// A new file beside the target, renamed over it. Declines (take_the_other_way)
// when the old file exists and the new one could not be given its owner,
// group or mode, or no file can be made in the directory.
Outcome replace_by_rename(const FileCalls& calls, const fs::path& target, const struct stat* old,
                          std::span<const std::uint8_t> bytes, ReplaceResult& result,
                          FileError& error) {
    // Locked from here until the rename: a save under way is no leftover to
    // another save's clean-up.
    std::string temp;
    int fd = make_temporary_file(target, SaveMarker, temp);
    if (fd < 0) {
        error.error_number = errno;
        result = ReplaceResult::open_failed;
        return old ? Outcome::take_the_other_way : Outcome::failed;
    }
    // Clean-up after a failure that is reported already: nothing better to
    // do when the temporary file will not go.
    auto give_up = [&](Outcome outcome) {
        (void)calls.unlink(temp.c_str());
        ::close(fd);
        return outcome;
    };
    if (old) {
        struct stat mine {};
        if (::fstat(fd, &mine) != 0) return give_up(Outcome::take_the_other_way);
        if ((mine.st_uid != old->st_uid || mine.st_gid != old->st_gid) &&
            ::fchown(fd, old->st_uid, old->st_gid) != 0)
            return give_up(Outcome::take_the_other_way);
        // After the owner: a change of owner clears the set-id bits.
        if (::fchmod(fd, old->st_mode & 07777) != 0) return give_up(Outcome::take_the_other_way);
    } else {
        // A new file gets the usual 0666 less the umask, as fopen would give it.
        mode_t mask = ::umask(0);
        ::umask(mask);
        // Refused, the file keeps the narrower mode it was made with.
        (void)::fchmod(fd, 0666 & ~mask);
    }
    std::size_t done = 0;
    result = ReplaceResult::write_failed;
    if (!write_at(calls, fd, bytes.data(), bytes.size(), 0, done, error.error_number))
        return give_up(Outcome::failed);
    if (calls.sync(fd) != 0 || calls.rename(temp.c_str(), target.c_str()) != 0) {
        error.error_number = errno;
        return give_up(Outcome::failed);
    }
    ::close(fd);  // only now: closing drops the lock that marks the file as in use
    sync_directory(target);
    result = ReplaceResult::ok;
    return Outcome::done;
}

// The old file rewritten where it is. Its old bytes are read first and kept
// on disk by `keep_old` before any byte changes, so that a program killed
// while writing leaves the file old, new, or beside a copy of the old bytes;
// the copy goes once the new bytes are synced. A write that fails part-way
// puts back the bytes it overwrote and the old length.
ReplaceResult replace_in_place(const FileCalls& calls, const fs::path& target,
                               std::span<const std::uint8_t> bytes, const OldBytesKeeper& keep_old,
                               FileError& error) {
    error = {};
    int fd = ::open(target.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error.error_number = errno;
        return ReplaceResult::open_failed;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error.not_regular = true;
        ::close(fd);
        return ReplaceResult::open_failed;
    }
    // O_NONBLOCK changes nothing for a regular file's reads and writes: a
    // descriptor that keeps it is as good.
    (void)::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::vector<std::uint8_t> old_bytes(static_cast<std::size_t>(st.st_size));
    if (!read_whole(fd, old_bytes, error.error_number)) {
        ::close(fd);
        return ReplaceResult::open_failed;
    }
    const std::optional<fs::path> copy = keep_old ? keep_old(old_bytes) : std::nullopt;
    // The copy is needed no more once the file holds, synced, either text whole.
    auto finish = [&](ReplaceResult result, bool file_whole) {
        ::close(fd);
        if (copy && file_whole) (void)calls.unlink(copy->c_str());
        return result;
    };
    const auto old_size = static_cast<off_t>(old_bytes.size());
    const auto new_size = static_cast<off_t>(bytes.size());
    // Room for a longer text is asked for before any byte changes, so that a
    // full disk usually refuses the save without touching the file.
    if (new_size > old_size) {
        int refused = ::posix_fallocate(fd, 0, new_size);
        if (refused != 0 && refused != EOPNOTSUPP && refused != EINVAL) {
            error.error_number = refused;
            const bool undone = calls.truncate(fd, old_size) == 0 && calls.sync(fd) == 0;
            return finish(ReplaceResult::write_failed, undone);
        }
    }
    std::size_t done = 0;
    bool ok = write_at(calls, fd, bytes.data(), bytes.size(), 0, done, error.error_number);
    if (ok && new_size < old_size && calls.truncate(fd, new_size) != 0) {
        error.error_number = errno;
        ok = false;
    }
    if (ok && calls.sync(fd) != 0) {
        error.error_number = errno;
        ok = false;
    }
    if (ok) return finish(ReplaceResult::ok, true);
    std::size_t undone = 0;
    int ignored = 0;
    const bool restored = write_at(calls, fd, old_bytes.data(), std::min(done, old_bytes.size()), 0,
                                   undone, ignored) &&
                          calls.truncate(fd, old_size) == 0 && calls.sync(fd) == 0;
    return finish(ReplaceResult::write_failed, restored);
}

}  // namespace

ReplaceResult DosFiles::replace_file(std::string_view dos_path, std::span<const std::uint8_t> bytes,
                                     FileError* error, const OldBytesKeeper& keep_old) const {
    FileError ignored;
    FileError& failure = error ? *error : ignored;
    failure = {};
    auto mapped = map(dos_path);
    if (!mapped || mapped->empty()) {
        failure.error_number = ENOENT;
        return ReplaceResult::open_failed;
    }
    // A rename replaces a symbolic link itself, so aim at what it points to.
    auto target = resolve_links(*mapped);
    if (!target) {
        failure.error_number = ELOOP;
        return ReplaceResult::open_failed;
    }
    struct stat old {};
    const bool exists = ::stat(target->c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        if (S_ISDIR(old.st_mode))
            failure.error_number = EISDIR;
        else
            failure.not_regular = true;
        return ReplaceResult::open_failed;
    }
    remove_leftover_temporaries(*calls_, *target, SaveMarker);
    // A renamed file is a new one: the file's other names would keep the old text.
    if (!exists || old.st_nlink == 1) {
        ReplaceResult result = ReplaceResult::open_failed;
        if (replace_by_rename(*calls_, *target, exists ? &old : nullptr, bytes, result, failure) !=
            Outcome::take_the_other_way)
            return result;
    }
    return replace_in_place(*calls_, *target, bytes, keep_old, failure);
}

}  // namespace ruk
