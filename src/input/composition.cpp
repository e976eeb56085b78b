// The composition as a pure step, and compose_input, the key loop that
// carries its actions out. Romaji become kana as soon as they spell a table
// entry; the line with the pending romaji stands on the status row until
// Enter, F8 or F9 commits it, the conversion takes it, Esc drops it, or
// Backspace empties it. Nothing typed is lost on the way: a key that would
// overfill the line is refused and the line stays, and romaji still pending
// at a commit go in after the text.
#include "input/composition.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <optional>

#include "input/conversion.h"
#include "input/full_width.h"
#include "input/input_context.h"
#include "input/katakana.h"
#include "input/romaji_table.h"
#include "input/unit_sets.h"
#include "input/word_registration.h"
#include "platform/platform.h"

namespace ruk {

namespace {

// The most segments: one entry stays free behind the last for the conversion.
constexpr int SegmentCapacity = CompositionSize - 1;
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
        case 'A':
        case 'E':
        case 'I':
        case 'O':
        case 'U': return true;
        default: return false;
    }
}

constexpr bool is_letter(std::uint8_t c) {
    return upper_case(c) >= 'A' && upper_case(c) <= 'Z';
}

const std::uint8_t Empty[] = {0};

}  // namespace

template <int Size>
void Composition::KeyString<Size>::clear() {
    length = 0;
    bytes[0] = 0;
}

template <int Size>
bool Composition::KeyString<Size>::push(std::uint8_t c) {
    if (length >= Size - 1) return false;
    bytes[length++] = c;
    bytes[length] = 0;
    return true;
}

template <int Size>
void Composition::KeyString<Size>::pop() {
    if (length > 0) bytes[--length] = 0;
}

template <int Size>
void Composition::KeyString<Size>::drop_first() {
    if (length == 0) return;
    std::memmove(bytes, bytes + 1, static_cast<std::size_t>(length));  // the NUL moves too
    --length;
}

// What one romaji key makes of the pending romaji: the segments it appends
// to the kana (the n or double-letter rule's, then an entry's or the
// unmatched letters themselves) and the romaji left pending.
struct Composition::RomajiStep {
    struct Segment {
        std::uint8_t text[RomajiOutputSize] = {};  // NUL-terminated
        int length = 0;
        std::uint8_t letter = 0;
    };
    Segment segments[2];
    int segment_count = 0;
    KeyString<PendingSize> pending;
    // False when the key found no room behind the pending romaji (never, as
    // they are a key's prefix): the key is then refused.
    bool key_taken = true;

    // A table's output, a rule's kana or the pending romaji: each shorter
    // than RomajiOutputSize by the sizes of their arrays.
    static_assert(PendingSize <= RomajiOutputSize);
    void add(const std::uint8_t* text, std::uint8_t letter) {
        Segment& segment = segments[segment_count++];
        segment.length = static_cast<int>(std::strlen(reinterpret_cast<const char*>(text)));
        assert(segment.length < RomajiOutputSize);
        std::memcpy(segment.text, text, static_cast<std::size_t>(segment.length) + 1);
        segment.letter = letter;
    }

    // The step on the pending romaji and key c, without touching the line.
    // Pending romaji are a prefix of a table key (at most two characters),
    // so with c at most three go in as unmatched letters.
    static RomajiStep after(const KeyString<PendingSize>& pending, std::uint8_t c) {
        RomajiStep step;
        step.pending = pending;
        step.key_taken = step.pending.push(c);
        if (!step.key_taken) return step;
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
};

CompositionStep Composition::start(std::uint8_t first) {
    begin();
    return act_on(KeyEvent{first, 0});
}

CompositionStep Composition::key(KeyEvent key) {
    return act_on(key);
}

void Composition::begin() {
    // The display too: a first key refused at once shows an empty line,
    // not the composition committed before.
    line_.display[0] = 0;
    line_.kana[0] = 0;
    line_.kana_length = 0;
    line_.segment_count = 0;
    pending_.clear();
    keystrokes_.clear();
    unit_complete_ = false;
}

void Composition::emit(CompositionStep& step, CompositionAction action, const std::uint8_t* bytes) {
    assert(step.count < CompositionStep::MaxOutputs);
    if (step.count >= CompositionStep::MaxOutputs) return;
    step.outputs[step.count++] = CompositionOutput{action, bytes};
}

// display = kana followed by the pending romaji.
void Composition::show_display(CompositionStep& step) {
    const auto kana_bytes = static_cast<std::size_t>(line_.kana_length);
    std::memcpy(line_.display, line_.kana, kana_bytes);
    // The kana (under ComposedTextSize bytes) and the pending romaji (under
    // PendingSize) fit the display by its size.
    const auto pending_bytes = static_cast<std::size_t>(pending_.length);
    std::memcpy(line_.display + kana_bytes, pending_.bytes, pending_bytes);
    line_.display[kana_bytes + pending_bytes] = 0;
    emit(step, CompositionAction::show_line, line_.display);
}

// The keys in the order they are tested.
CompositionStep Composition::act_on(KeyEvent key) {
    CompositionStep step;
    if (key == keys::Paste) {
        // Pasted text goes in after the composition, which Enter commits.
        commit_kana(step);
        emit(step, CompositionAction::paste_text, Empty);
        step.ended = true;
        return step;
    }
    if (key.ascii == 0x09 || (key.ascii == 0 && key.scan == ScanF7)) {
        if (keystrokes_.length > 0) {
            toggle_katakana(line_);
            show_display(step);
            unit_complete_ = true;
        }
        return step;
    }
    if (key.ascii == 0 && (key.scan == ScanShiftTab || key.scan == ScanF9)) {
        if (keystrokes_.length == 0) return step;
        widen_string(keystrokes_.bytes);
        commit_keystrokes(step);
        step.ended = true;
        return step;
    }
    if (key.ascii == 0 && key.scan == ScanF8) {
        if (keystrokes_.length == 0) return step;
        commit_keystrokes(step);
        step.ended = true;
        return step;
    }
    if (key.ascii == 0x1B) {
        emit(step, CompositionAction::show_line, Empty);
        step.ended = true;
        return step;
    }
    if (key.ascii == 0x08) {
        backspace_step(step);
        return step;
    }
    if (key.ascii > 0x20) {
        romaji_step(step, key.ascii);
        return step;
    }
    if (key.ascii == 0x20) {
        space_step(step);
        return step;
    }
    if (key.ascii == 0x0D) {
        commit_kana(step);
        step.ended = true;
        return step;
    }
    if (key == keys::F6) {
        register_step(step);
        return step;
    }
    // Other control keys, and keys without a character code.
    step.ended = pending_.length == 0 && line_.kana_length == 0;
    return step;
}

// Enter: the kana, widened when short enough, and the pending romaji.
void Composition::commit_kana(CompositionStep& step) {
    finish_lone_n();
    emit(step, CompositionAction::show_line, Empty);
    widen_string(line_.kana);
    commit_with_pending(step, line_.kana);
    line_.kana[0] = 0;
    line_.kana_length = 0;
    line_.segment_count = 0;
}

// F8 and F9 commit the keys as typed (F9 has widened them first).
void Composition::commit_keystrokes(CompositionStep& step) {
    // F9 has widened them in place: their bytes run to the NUL, past length.
    std::memcpy(commit_, keystrokes_.bytes,
                std::strlen(reinterpret_cast<const char*>(keystrokes_.bytes)) + 1);
    keystrokes_.length = 0;
    emit(step, CompositionAction::commit, commit_);
    emit(step, CompositionAction::show_line, Empty);
}

// A pending lone n becomes ん as the n rule would make it, before the kana
// are converted or committed. The fit test keeps room for it.
void Composition::finish_lone_n() {
    if (pending_.length != 1 || pending_.bytes[0] != 'n') return;
    pending_.clear();
    [[maybe_unused]] const bool taken = append_segment(line_, Hatsuon, 'n');
    assert(taken);
}

// Commits text followed by the romaji still pending, as typed, in one
// insertion; the pending romaji are used up.
void Composition::commit_with_pending(CompositionStep& step,
                                      const std::uint8_t (&text)[ComposedTextSize]) {
    // Both fit commit_ by their sizes (CommitSize).
    const std::size_t text_bytes = std::strlen(reinterpret_cast<const char*>(text));
    const auto pending_bytes = static_cast<std::size_t>(pending_.length);
    std::memcpy(commit_, text, text_bytes);
    std::memcpy(commit_ + text_bytes, pending_.bytes, pending_bytes + 1);  // with its NUL
    pending_.clear();
    emit(step, CompositionAction::commit, commit_);
}

// Whether the line can take what a key makes: within its bytes and segments,
// counting a pending lone n as the ん it will become.
bool Composition::fits(const RomajiStep& step) const {
    int bytes = line_.kana_length + step.pending.length;
    if (step.pending.length == 1 && step.pending.bytes[0] == 'n') ++bytes;
    for (int i = 0; i < step.segment_count; ++i) bytes += step.segments[i].length;
    return step.key_taken && bytes <= capacity_bytes_ &&
           line_.segment_count + step.segment_count <= SegmentCapacity &&
           keystrokes_.length < KeystrokeSize - 1;
}

void Composition::romaji_step(CompositionStep& step, std::uint8_t c) {
    const bool breaks_unit = in_set(UnitBreakSet, upper_case(c));
    if (unit_complete_ && breaks_unit) {
        // The finished unit goes in as shown, and the key begins the next
        // composition. A refused insertion is lost the same way.
        std::memcpy(commit_, line_.display, sizeof line_.display);
        emit(step, CompositionAction::commit, commit_);
        emit(step, CompositionAction::show_line, Empty);
        begin();
    }
    const RomajiStep romaji = RomajiStep::after(pending_, c);
    if (!fits(romaji)) {
        // The line is full: the key is refused and everything stays.
        emit(step, CompositionAction::show_line_full, line_.display);
        return;
    }
    if (!breaks_unit) unit_complete_ = false;
    // fits() has made room for the key and its segments.
    [[maybe_unused]] bool taken = keystrokes_.push(c);
    if (keystrokes_.length == 1 && in_set(UnitStartSet, c)) unit_complete_ = true;
    for (int i = 0; i < romaji.segment_count; ++i)
        taken = append_segment(line_, romaji.segments[i].text, romaji.segments[i].letter) && taken;
    assert(taken);
    pending_ = romaji.pending;
    show_display(step);
}

void Composition::backspace_step(CompositionStep& step) {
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
    show_display(step);
    step.ended = line_.display[0] == 0;
}

void Composition::space_step(CompositionStep& step) {
    finish_lone_n();
    if (line_.kana_length == 0) return;  // romaji alone are not converted
    // Pending romaji stay through the conversion and follow its text.
    emit(step, CompositionAction::convert, pending_.bytes);
}

// F6: the kana are the reading, a pending lone n joining them as ん first.
void Composition::register_step(CompositionStep& step) {
    finish_lone_n();
    if (line_.kana_length == 0) return;
    emit(step, CompositionAction::register_word, pending_.bytes);
}

CompositionStep Composition::registered(bool committed) {
    CompositionStep step;
    if (!committed) {
        show_display(step);
        return step;
    }
    // The word and the pending romaji have gone in.
    pending_.clear();
    line_.kana[0] = 0;
    line_.kana_length = 0;
    line_.segment_count = 0;
    emit(step, CompositionAction::show_line, Empty);
    step.ended = true;
    return step;
}

CompositionStep Composition::converted(std::uint8_t code) {
    CompositionStep step;
    if (code > 0x20) {
        // A printable key ended the conversion, which has committed its
        // text; the key begins a new composition.
        begin();
        romaji_step(step, code);
        return step;
    }
    switch (code) {
        case 0x1B: emit(step, CompositionAction::show_line, line_.kana); break;
        case 0x08:
            emit(step, CompositionAction::show_line, line_.kana);
            backspace_step(step);
            break;
        case 0x0D:
            emit(step, CompositionAction::show_line, Empty);
            step.ended = true;
            break;
        default: break;  // the status row keeps the conversion's last text
    }
    return step;
}

void compose_input(InputContext& context, std::uint8_t first) {
    Composition composition(context.line);
    const auto capacity = [&] {
        composition.set_capacity(std::min(CompositionSize, context.insertion.room_bytes()));
    };
    capacity();
    CompositionStep step = composition.start(first);
    for (;;) {
        std::uint8_t converted = 0;
        bool conversion_ran = false;
        std::optional<bool> registration;
        for (int i = 0; i < step.count; ++i) {
            const CompositionOutput& output = step.outputs[i];
            switch (output.action) {
                case CompositionAction::show_line:
                    show_status_input(context.screen, output.bytes, context.status_prefix);
                    break;
                case CompositionAction::show_line_full:
                    show_line_full(context.screen, output.bytes, context.status_prefix);
                    break;
                case CompositionAction::commit: context.commit(output.bytes); break;
                case CompositionAction::paste_text: context.insertion.insert_pasted_text(); break;
                case CompositionAction::convert:
                    converted = convert_reading(context, output.bytes);
                    conversion_ran = true;
                    break;
                case CompositionAction::register_word:
                    registration = register_composed_word(context, output.bytes);
                    break;
            }
        }
        capacity();
        if (conversion_ran) {
            step = composition.converted(converted);
            continue;
        }
        if (registration) {
            step = composition.registered(*registration);
            continue;
        }
        if (step.ended) return;
        step = composition.key(context.platform.read_key());
    }
}

}  // namespace ruk
