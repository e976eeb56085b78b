/*
 * Turns a document name and a number into a recovery name, and back again. recovery_number is
 * given the document and accepts just the spellings recovery_name builds for 1 to 99;
 * recovered_document_name has only the recovery name, so is_valid_file_name decides what can be
 * the document.
 */
#include "app/recovery_names.h"

#include "app/file_names.h"

namespace ruk {

namespace {
constexpr std::string_view Suffix = ".sav";
}

std::string recovery_name(std::string_view document_name, int n) {
    std::string name(document_name);
    if (n > 1) name += "." + std::to_string(n);
    name += Suffix;
    return name;
}

int recovery_number(std::string_view file_name, std::string_view document_name) {
    // The length test keeps the subtraction below from wrapping round when name and suffix
    // overlap: A.sav is not a recovery name of A.sav.
    if (file_name.size() < document_name.size() + Suffix.size() ||
        !file_name.starts_with(document_name) || !file_name.ends_with(Suffix))
        return 0;
    std::string_view middle = file_name.substr(
        document_name.size(), file_name.size() - document_name.size() - Suffix.size());
    if (middle.empty()) return 1;
    // ".N", N from 2 to RecoveryNameCount without a leading zero.
    if (middle.size() < 2 || middle.size() > 3 || middle[0] != '.' || middle[1] == '0') return 0;
    int n = 0;
    for (char c : middle.substr(1)) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    // ".1" gives 0, since number 1 is written without digits.
    return n >= 2 && n <= RecoveryNameCount ? n : 0;
}

std::optional<std::string> recovered_document_name(std::string_view name) {
    if (name.size() <= Suffix.size() || name.substr(name.size() - Suffix.size()) != Suffix)
        return std::nullopt;
    std::string_view document = name.substr(0, name.size() - Suffix.size());
    // ".N" before the suffix, N from 2 without a leading zero.
    std::size_t dot = document.rfind('.');
    if (dot != std::string_view::npos && dot + 1 < document.size()) {
        std::string_view digits = document.substr(dot + 1);
        // At most two digits, so stoi cannot overflow; the test above rules out an empty string.
        bool numbered = digits.size() <= 2 && digits[0] != '0' &&
                        digits.find_first_not_of("0123456789") == std::string_view::npos;
        if (numbered && std::stoi(std::string(digits)) >= 2 &&
            is_valid_file_name(document.substr(0, dot)))
            return std::string(document.substr(0, dot));
    }
    // A number that was not accepted stays in the name: A.1.sav is tried as A.1.
    if (is_valid_file_name(document)) return std::string(document);
    return std::nullopt;
}

}  // namespace ruk
