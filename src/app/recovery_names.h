// The names of recovery files: the copies of unsaved text written when the
// program is ended from outside. A document's first one is its base name with
// ".sav" appended, the next ones ".2.sav" to ".99.sav", so that an earlier
// one is never overwritten. The command line accepts these names, so that a
// recovery file can be opened like its document.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ruk {

inline constexpr int RecoveryNameCount = 99;

// The n-th recovery name (1 to RecoveryNameCount) of a document base name.
std::string recovery_name(std::string_view document_name, int n);

// n when `file_name` is the n-th recovery name of `document_name`, else 0.
int recovery_number(std::string_view file_name, std::string_view document_name);

// The document base name a recovery name belongs to; nothing when `name` is
// not one of a valid document name.
std::optional<std::string> recovered_document_name(std::string_view name);

}  // namespace ruk
