// The copy of unsaved text written when the terminal goes away (hang-up or
// termination): the save path with ".sav" appended, beside the document and
// never over it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ruk {
class Editor;
}

namespace ruk::term {

inline constexpr std::string_view RecoverySuffix = ".sav";

std::string recovery_path(std::string_view save_path);

// With ModifiedFlag set, writes the document's bytes (the end marker left
// out) to the recovery file and returns its DOS path; an unchanged text
// writes nothing. A failed write also gives nothing, with `failed` set.
std::optional<std::string> write_recovery_file(const Editor& editor, bool* failed = nullptr);

}  // namespace ruk::term
