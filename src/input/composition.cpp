// compose_input: the key loop of one composition. Romaji become kana as soon
// as they spell a table entry; the line with the pending romaji stands on the
// status row until Enter, F8 or F9 commits it, the conversion takes it, Esc
// drops it, or Backspace empties it.
#include "input/composition.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "app/editor.h"
#include "input/conversion.h"
#include "input/full_width.h"
#include "input/katakana.h"
#include "input/romaji_table.h"
#include "input/unit_sets.h"
#include "app/text_keys.h"
#include "text/editing.h"

namespace ruk {

namespace {

// Romaji stay pending only while they begin a longer key (keys have at most
// three characters), so a few bytes would do; the room is a margin.
constexpr int PendingSize = 40;
// Every printable key of the composition. Three keys can make one two-byte
// kana (tsu, chi, ltu), so with the line kept under 38 bytes the keys stay
// under 60.
constexpr int KeystrokeSize = 80;

constexpr std::uint8_t ScanShiftTab = 0x0F;
constexpr std::uint8_t ScanF7 = 0x41;
constexpr std::uint8_t ScanF8 = 0x42;
constexpr std::uint8_t ScanF9 = 0x43;

constexpr std::uint8_t Hatsuon[] = {0x82, 0xF1, 0};  // ん, from the n rule
constexpr std::uint8_t Sokuon[] = {0x82, 0xC1, 0};   // っ, from a doubled letter

constexpr std::uint8_t upper_case(std::uint8_t c) {
    return c >= 'a' && c <= 'z' ? static_cast<std::uint8_t>(c - 'a' + 'A') : c;
}

constexpr bool is_vowel(std::uint8_t c) {
    switch (upper_case(c)) {
        case 'A': case 'E': case 'I': case 'O': case 'U': return true;
        default: return false;
    }
}

constexpr bool is_letter(std::uint8_t c) { return upper_case(c) >= 'A' && upper_case(c) <= 'Z'; }

const std::uint8_t Empty[] = {0};

// A NUL-terminated string of at most Size - 1 characters.
template <int Size>
struct KeyString {
    std::uint8_t bytes[Size] = {};
    int length = 0;

    void clear() {
        length = 0;
        bytes[0] = 0;
    }
    void push(std::uint8_t c) {
        assert(length < Size - 1);
        if (length >= Size - 1) return;
        bytes[length++] = c;
        bytes[length] = 0;
    }
    void pop() {
        if (length > 0) bytes[--length] = 0;
    }
    void drop_first() {
        if (length == 0) return;
        std::memmove(bytes, bytes + 1, static_cast<std::size_t>(length));  // the NUL moves too
        --length;
    }
};

enum class Next { read_key, end };

class Composer {
public:
    explicit Composer(Editor& editor) : editor_(editor), line_(editor.composition) {}

    void run(std::uint8_t first) {
        begin();
        if (act_on(KeyEvent{first, 0}) == Next::end) return;
        for (;;) {
            KeyEvent key = editor_.platform.read_key();
            if (display_length() >= OverlongComposition) {
                line_.display[0] = 0;
                show_status_input(editor_, Empty);
                return;
            }
            if (act_on(key) == Next::end) return;
        }
    }

private:
    void begin() {
        line_.kana[0] = 0;
        line_.kana_length = 0;
        line_.segment_count = 0;
        pending_.clear();
        keystrokes_.clear();
        unit_complete_ = false;
    }

    int display_length() const {
        return static_cast<int>(std::strlen(reinterpret_cast<const char*>(line_.display)));
    }

    // display = kana followed by the pending romaji.
    void show_display() {
        const auto kana_bytes = static_cast<std::size_t>(line_.kana_length);
        std::memcpy(line_.display, line_.kana, kana_bytes);
        std::size_t room = ComposedTextSize - 1 - kana_bytes;
        std::size_t pending_bytes = std::min(room, static_cast<std::size_t>(pending_.length));
        assert(pending_bytes == static_cast<std::size_t>(pending_.length));
        std::memcpy(line_.display + kana_bytes, pending_.bytes, pending_bytes);
        line_.display[kana_bytes + pending_bytes] = 0;
        show_status_input(editor_, line_.display);
    }

    // The keys in the order they are tested.
    Next act_on(KeyEvent key) {
        if (key.ascii == 0x09 || (key.ascii == 0 && key.scan == ScanF7)) {
            if (keystrokes_.length > 0) {
                toggle_katakana(line_);
                show_display();
                unit_complete_ = true;
            }
            return Next::read_key;
        }
        if (key.ascii == 0 && (key.scan == ScanShiftTab || key.scan == ScanF9)) {
            if (keystrokes_.length == 0) return Next::read_key;
            widen_string(keystrokes_.bytes);
            commit_keystrokes();
            return Next::end;
        }
        if (key.ascii == 0 && key.scan == ScanF8) {
            if (keystrokes_.length == 0) return Next::read_key;
            commit_keystrokes();
            return Next::end;
        }
        if (key.ascii == 0x1B) {
            show_status_input(editor_, Empty);
            return Next::end;
        }
        if (key.ascii == 0x08) return backspace_step();
        if (key.ascii > 0x20) {
            romaji_step(key.ascii);
            return Next::read_key;
        }
        if (key.ascii == 0x20) return space_step();
        if (key.ascii == 0x0D) {
            show_status_input(editor_, Empty);
            widen_string(line_.kana);
            insert_at_cursor(editor_, line_.kana);
            line_.kana[0] = 0;
            line_.kana_length = 0;
            line_.segment_count = 0;
            return Next::end;
        }
        // Other control keys, and keys without a character code.
        return pending_.length > 0 || line_.kana_length > 0 ? Next::read_key : Next::end;
    }

    // F8 and F9 commit the keys as typed (F9 has widened them first).
    void commit_keystrokes() {
        keystrokes_.length = 0;
        insert_at_cursor(editor_, keystrokes_.bytes);
        show_status_input(editor_, Empty);
    }

    void romaji_step(std::uint8_t c) {
        const std::uint8_t u = upper_case(c);
        if (!in_set(UnitBreakSet, u)) unit_complete_ = false;
        if (unit_complete_) {
            // The finished unit goes in as shown, and the key begins the next
            // composition. A refused insertion is lost the same way.
            insert_at_cursor(editor_, line_.display);
            show_status_input(editor_, Empty);
            begin();
        }
        pending_.push(c);
        keystrokes_.push(c);
        if (keystrokes_.length == 1 && in_set(UnitStartSet, c)) unit_complete_ = true;

        RomajiMatch r = lookup_romaji(pending_.bytes);
        if (r.outcome == RomajiOutcome::no_entry) {
            if (pending_.bytes[0] == 'n') {
                pending_.drop_first();
                append_segment(editor_, Hatsuon, 'n');
            } else if (pending_.length >= 2 && pending_.bytes[0] == pending_.bytes[1]) {
                pending_.drop_first();
                append_segment(editor_, Sokuon, 't');
            }
            r = lookup_romaji(pending_.bytes);
        }
        if (r.outcome == RomajiOutcome::complete) {
            append_segment(editor_, r.output, pending_.bytes[0]);
            pending_.clear();
        } else if (r.outcome == RomajiOutcome::no_entry) {
            // Romaji that spell nothing join the kana as they were keyed.
            append_segment(editor_, pending_.bytes, pending_.bytes[0]);
            pending_.clear();
        }
        show_display();
    }

    Next backspace_step() {
        if (pending_.length > 0) {
            pending_.pop();
        } else if (line_.segment_count > 0) {
            line_.segment_count = static_cast<std::int16_t>(line_.segment_count - 1);
            line_.kana_length = line_.segment_start[line_.segment_count];
            line_.kana[line_.kana_length] = 0;
        }
        // One Backspace takes back a syllable's keys: its vowel and the
        // consonants keyed before it.
        keystrokes_.pop();
        while (keystrokes_.length > 0) {
            const std::uint8_t last = keystrokes_.bytes[keystrokes_.length - 1];
            if (!is_letter(last) || is_vowel(last)) break;
            keystrokes_.pop();
        }
        show_display();
        return line_.display[0] == 0 ? Next::end : Next::read_key;
    }

    Next space_step() {
        if (line_.kana_length == 0) return Next::read_key;  // romaji alone are not converted
        const std::uint8_t r = convert_reading(editor_);
        if (r > 0x20) {
            // A printable key ended the conversion, which has committed its
            // text; the key begins a new composition.
            begin();
            romaji_step(r);
            return Next::read_key;
        }
        switch (r) {
            case 0x1B: show_status_input(editor_, line_.kana); return Next::read_key;
            case 0x08: show_status_input(editor_, line_.kana); return backspace_step();
            case 0x0D: show_status_input(editor_, Empty); return Next::end;
            default: return Next::read_key;  // the status row keeps the conversion's last text
        }
    }

    Editor& editor_;
    CompositionLine& line_;
    KeyString<PendingSize> pending_;
    KeyString<KeystrokeSize> keystrokes_;
    bool unit_complete_ = false;
};

}  // namespace

void compose_input(Editor& editor, std::uint8_t first) { Composer(editor).run(first); }

}  // namespace ruk
