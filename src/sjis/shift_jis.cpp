/*
 * Both counts walk forward from a character boundary, one or two bytes a step.
 */
#include "sjis/shift_jis.h"

namespace ruk {

int count_chars(const std::uint8_t* s) {
    int n = 0;
    while (*s) {
        // A lead byte paired with the NUL would carry s past it.
        const bool pair = (is_lead_byte(s[0]) && s[1] != 0) || (s[0] == 0x0D && s[1] == 0x0A);
        s += pair ? 2 : 1;
        ++n;
    }
    return n;
}

int count_chars_in(const std::uint8_t* bytes, int count) {
    int chars = 0;
    for (int i = 0; i < count; ++chars) {
        // A zero second byte still pairs here: 81 00 41 counts 2.
        const bool pair =
            i + 1 < count && (is_lead_byte(bytes[i]) || (bytes[i] == 0x0D && bytes[i + 1] == 0x0A));
        i += pair ? 2 : 1;
    }
    return chars;
}

}  // namespace ruk
