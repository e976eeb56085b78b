// compose_input: the key loop of one composition. Romaji become kana as soon
// as they spell a table entry; the line with the pending romaji stands on the
// status row until Enter, F8 or F9 commits it, the conversion takes it, Esc
// drops it, or Backspace empties it. Nothing typed is lost on the way: a key
// that would overfill the line is refused and the line stays, and romaji
// still pending at a commit go in after the text.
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
// kana (tsu, chi, ltu), so with the line kept within 40 bytes the keys stay
// under 62.
constexpr int KeystrokeSize = 80;
// The most bytes the line holds: kana and pending romaji, without the NUL.
constexpr int LineCapacity = ComposedTextSize - 1;
// The most segments: one entry stays free behind the last for the conversion.
constexpr int SegmentCapacity = CompositionSize - 1;
// Room for a commit: the widened kana or the kana, then the pending romaji.
constexpr int CommitSize = 2 * ComposedTextSize;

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

// What one romaji key makes of the pending romaji: the segments it appends
// to the kana (the n or double-letter rule's, then an entry's or the
// unmatched letters themselves) and the romaji left pending.
struct RomajiStep {
    struct Segment {
        std::uint8_t text[RomajiOutputSize] = {};  // NUL-terminated
        int length = 0;
        std::uint8_t letter = 0;
    };
    Segment segments[2];
    int segment_count = 0;
    KeyString<PendingSize> pending;

    void add(const std::uint8_t* text, std::uint8_t letter) {
        Segment& segment = segments[segment_count++];
        segment.length = static_cast<int>(std::strlen(reinterpret_cast<const char*>(text)));
        assert(segment.length < RomajiOutputSize);
        std::memcpy(segment.text, text, static_cast<std::size_t>(segment.length) + 1);
        segment.letter = letter;
    }
};

// The romaji step on the pending romaji and key c, without touching the line.
// Pending romaji are a prefix of a table key (at most two characters), so
// with c at most three go in as unmatched letters.
RomajiStep romaji_after(const KeyString<PendingSize>& pending, std::uint8_t c) {
    RomajiStep step;
    step.pending = pending;
    step.pending.push(c);
    KeyString<PendingSize>& p = step.pending;
    RomajiMatch r = lookup_romaji(p.bytes);
    if (r.outcome == RomajiOutcome::no_entry) {
        if (p.bytes[0] == 'n') {
            p.drop_first();
            step.add(Hatsuon, 'n');
        } else if (p.length >= 2 && p.bytes[0] == p.bytes[1]) {
            p.drop_first();
            step.add(Sokuon, 't');
        }
        r = lookup_romaji(p.bytes);
    }
    if (r.outcome == RomajiOutcome::complete) {
        step.add(r.output, p.bytes[0]);
        p.clear();
    } else if (r.outcome == RomajiOutcome::no_entry) {
        // Romaji that spell nothing join the kana as they were keyed.
        step.add(p.bytes, p.bytes[0]);
        p.clear();
    }
    return step;
}

enum class Next { read_key, end };

class Composer {
public:
    explicit Composer(Editor& editor) : editor_(editor), line_(editor.composition) {}

    void run(std::uint8_t first) {
        begin();
        if (act_on(KeyEvent{first, 0}) == Next::end) return;
        for (;;) {
            if (act_on(editor_.platform.read_key()) == Next::end) return;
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

    // Enter: the kana, widened when short enough, and the pending romaji.
    void commit_kana() {
        finish_lone_n();
        show_status_input(editor_, Empty);
        widen_string(line_.kana);
        commit_with_pending(line_.kana);
        line_.kana[0] = 0;
        line_.kana_length = 0;
        line_.segment_count = 0;
    }

    // The keys in the order they are tested.
    Next act_on(KeyEvent key) {
        if (key == keys::Paste) {
            // Pasted text goes in after the composition, which Enter commits.
            commit_kana();
            insert_pasted_text(editor_);
            return Next::end;
        }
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
            commit_kana();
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

    // A pending lone n becomes ん as the n rule would make it, before the
    // kana are converted or committed. The fit test keeps room for it.
    void finish_lone_n() {
        if (pending_.length != 1 || pending_.bytes[0] != 'n') return;
        pending_.clear();
        append_segment(editor_, Hatsuon, 'n');
    }

    // Inserts text followed by the romaji still pending, as typed, in one
    // insertion; the pending romaji are used up.
    void commit_with_pending(const std::uint8_t* text) {
        std::uint8_t commit[CommitSize];
        const std::size_t text_bytes = std::strlen(reinterpret_cast<const char*>(text));
        const auto pending_bytes = static_cast<std::size_t>(pending_.length);
        assert(text_bytes + pending_bytes < sizeof commit);
        std::memcpy(commit, text, text_bytes);
        std::memcpy(commit + text_bytes, pending_.bytes, pending_bytes + 1);  // with its NUL
        pending_.clear();
        insert_at_cursor(editor_, commit);
    }

    // Whether the line can take what a key makes: within its bytes and
    // segments, counting a pending lone n as the ん it will become.
    bool fits(const RomajiStep& step) const {
        int bytes = line_.kana_length + step.pending.length;
        if (step.pending.length == 1 && step.pending.bytes[0] == 'n') ++bytes;
        for (int i = 0; i < step.segment_count; ++i) bytes += step.segments[i].length;
        return bytes <= LineCapacity && line_.segment_count + step.segment_count <= SegmentCapacity &&
               keystrokes_.length < KeystrokeSize - 1;
    }

    void romaji_step(std::uint8_t c) {
        const bool breaks_unit = in_set(UnitBreakSet, upper_case(c));
        if (unit_complete_ && breaks_unit) {
            // The finished unit goes in as shown, and the key begins the next
            // composition. A refused insertion is lost the same way.
            insert_at_cursor(editor_, line_.display);
            show_status_input(editor_, Empty);
            begin();
        }
        const RomajiStep step = romaji_after(pending_, c);
        if (!fits(step)) {
            // The line is full: the key is refused and everything stays.
            show_line_full(editor_, line_.display);
            return;
        }
        if (!breaks_unit) unit_complete_ = false;
        keystrokes_.push(c);
        if (keystrokes_.length == 1 && in_set(UnitStartSet, c)) unit_complete_ = true;
        for (int i = 0; i < step.segment_count; ++i)
            append_segment(editor_, step.segments[i].text, step.segments[i].letter);
        pending_ = step.pending;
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
        finish_lone_n();
        if (line_.kana_length == 0) return Next::read_key;  // romaji alone are not converted
        // Pending romaji stay through the conversion and follow its text.
        const std::uint8_t r = convert_reading(editor_, pending_.bytes);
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
