// Text from one character set to another through glibc iconv, for the
// generators: one converter, opened once and reset before each text.
#pragma once

#include <iconv.h>

#include <optional>
#include <string>
#include <string_view>

namespace ruk::tools {

class IconvText {
  public:
    // For example IconvText("CP932", "UTF-8"). opened() is false when iconv
    // has no such conversion.
    IconvText(const char* to, const char* from);
    ~IconvText();
    IconvText(const IconvText&) = delete;
    IconvText& operator=(const IconvText&) = delete;

    bool opened() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    // The whole text converted, or nothing when a character has no form in
    // the target set (or the converter did not open).
    std::optional<std::string> convert(std::string_view text);

  private:
    iconv_t cd_;
};

}  // namespace ruk::tools
