#include "iconv_text.h"

namespace ruk::tools {

IconvText::IconvText(const char* to, const char* from) : cd_(iconv_open(to, from)) {}

IconvText::~IconvText() {
    if (opened()) iconv_close(cd_);
}

std::optional<std::string> IconvText::convert(std::string_view text) {
    if (!opened()) return std::nullopt;
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
    std::string in(text);
    // Two bytes out for each byte in is enough for UTF-8 to CP932 or EUC-JP.
    std::string out(in.size() * 2 + 4, '\0');
    char* ip = in.data();
    char* op = out.data();
    std::size_t il = in.size();
    std::size_t ol = out.size();
    if (iconv(cd_, &ip, &il, &op, &ol) == static_cast<std::size_t>(-1) || il != 0)
        return std::nullopt;
    out.resize(out.size() - ol);
    return out;
}

}  // namespace ruk::tools
