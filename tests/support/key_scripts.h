// Small texts and key scripts that several session tests build.
#pragma once

#include <string>

namespace ruk::test {

// Lines "L00" to "L<n-1>", each with CR LF.
inline std::string numbered_lines(int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += "L" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "\r\n";
    return s;
}

// `line` with CR LF, n times.
inline std::string repeat_lines(const std::string& line, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += line + "\r\n";
    return s;
}

// A key script of one key name typed the given number of times.
inline std::string repeat(const std::string& key, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += key + " ";
    return s;
}

// s written n times, one after the other.
inline std::string repeated(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

}  // namespace ruk::test
