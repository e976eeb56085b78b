// The temporary files ruk makes beside a file it writes whole (a save, the
// user's copy of a data file), and the clean-up of those a killed program
// left. A name no one would give a file of their own: "." and the target's
// file name, a marker of what made it (".ruk-save-", ".ruk-copy-"), and six
// letters or digits chosen by mkostemp. The maker holds a write lock on the
// file from its creation until it takes the target's name or is removed; a
// killed maker leaves the lock free, and only then is the file a leftover.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace ruk {

class FileCalls;

// Makes a new temporary file of `target` for writing, locked, closed on exec;
// its descriptor, and its path in `path`, or -1 with errno set. Closing any
// descriptor of the file drops the lock, so the maker keeps this one open
// until the file has its name or is gone.
int make_temporary_file(const std::filesystem::path& target, std::string_view marker,
                        std::string& path);

// Whether `name` is one that make_temporary_file gives a file of `target`.
bool is_temporary_name_of(std::string_view name, const std::filesystem::path& target,
                          std::string_view marker);

// Removes what killed makers of `target`'s temporary files left, and only
// that: files of the name's exact form that are regular, the user's own,
// have no other link, and that no maker holds locked.
void remove_leftover_temporaries(const FileCalls& calls, const std::filesystem::path& target,
                                 std::string_view marker);

}  // namespace ruk
