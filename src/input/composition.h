// The romaji-kana composition on the status row, entered from the text keys
// with kana input on: a pure step (a key in, the actions it asks for out)
// and the key loop that carries the actions out.
#pragma once

#include <cstdint>

#include "input/romaji_table.h"
#include "platform/pc_keys.h"

namespace ruk {

class Screen;
struct InputContext;

inline constexpr int CompositionSize = 40;

// Room for kana and display: the line holds at most 40 bytes and its NUL. A
// key that would take it further is refused, and the line stays as it was.
inline constexpr int ComposedTextSize = CompositionSize + 1;

// Romaji stay pending only while they begin a longer key, so a key adds to
// at most RomajiKeyMaxLength - 1 of them: room for that many and the key.
inline constexpr int PendingRomajiSize = RomajiKeyMaxLength + 1;

// The composed kana cut into segments; the conversion reads it. A segment is
// what one lookup (or the n or double-letter rule) appended.
struct CompositionLine {
    std::uint8_t kana[ComposedTextSize] = {};  // NUL-terminated
    std::int16_t kana_length = 0;
    // Where each segment begins in kana, and the first romaji character that
    // made it, as keyed ("n" for the n rule's ん, "t" for a doubled letter's っ).
    // The conversion writes one entry past the last segment.
    std::int16_t segment_start[CompositionSize] = {};
    std::uint8_t segment_letter[CompositionSize] = {};
    std::int16_t segment_count = 0;
    // The kana followed by the pending romaji, NUL-terminated: room for both
    // whole, though the composition keeps them within 40 bytes together.
    std::uint8_t display[ComposedTextSize + PendingRomajiSize - 1] = {};
};

// What a key asks of the editor, in order.
enum class CompositionAction : std::uint8_t {
    show_line,       // the status row shows `bytes` and the input mark (blank for "")
    show_line_full,  // the same with the mark that the line is full and refused a key
    commit,          // `bytes` go into the text at the cursor
    convert,         // the conversion of the line, with `bytes` (the pending romaji) after its text
    paste_text,      // the text the keyboard pasted goes in at the cursor (`bytes` is "")
    register_word,   // F6: a word for the kana is registered, with `bytes` (the pending romaji)
                     // to commit after it
};

struct CompositionOutput {
    CompositionAction action;
    const std::uint8_t* bytes;  // NUL-terminated; valid until the next step
};

struct CompositionStep {
    static constexpr int MaxOutputs = 4;
    CompositionOutput outputs[MaxOutputs] = {};
    int count = 0;
    bool ended = false;  // the composition is over
};

// One composition from its first key to its end. A convert action is always
// the last of its step; the code of the key that ended the conversion goes
// back in through converted(). So is a register_word action, whose outcome
// goes back in through registered().
class Composition {
  public:
    explicit Composition(CompositionLine& line) : line_(line) {}

    // The most bytes the line may hold from the next key on: the line's own
    // 40, or fewer where its commits go into a shorter line (a prompt's).
    void set_capacity(int bytes) { capacity_bytes_ = bytes; }

    // The printable key (0x21..0x7E) that opens the composition.
    CompositionStep start(std::uint8_t first);
    CompositionStep key(KeyEvent key);
    // The conversion asked for ended with key code `code` (see convert_reading).
    CompositionStep converted(std::uint8_t code);
    // The registration asked for committed its word (true) or was cancelled.
    CompositionStep registered(bool committed);

    // A NUL-terminated string of at most Size - 1 characters.
    template <int Size>
    struct KeyString {
        std::uint8_t bytes[Size] = {};
        int length = 0;

        void clear();
        // Appends c; false, with nothing changed, when the string is full.
        [[nodiscard]] bool push(std::uint8_t c);
        void pop();
        void drop_first();
    };
    static constexpr int PendingSize = PendingRomajiSize;
    // Every printable key of the composition. Three keys can make one
    // two-byte kana (tsu, chi, ltu), so with the line kept within 40 bytes
    // the keys stay under 62.
    static constexpr int KeystrokeSize = 80;
    // Room for a commit: the widened kana or the kana, then the pending
    // romaji; or the keys as typed, widened.
    static constexpr int CommitSize = 2 * ComposedTextSize;
    static_assert(CommitSize >= ComposedTextSize + PendingSize - 1);

  private:
    struct RomajiStep;

    void begin();
    void emit(CompositionStep& step, CompositionAction action, const std::uint8_t* bytes);
    void show_display(CompositionStep& step);
    CompositionStep act_on(KeyEvent key);
    void commit_kana(CompositionStep& step);
    void commit_keystrokes(CompositionStep& step);
    void finish_lone_n();
    void commit_with_pending(CompositionStep& step, const std::uint8_t (&text)[ComposedTextSize]);
    bool fits(const RomajiStep& step) const;
    void romaji_step(CompositionStep& step, std::uint8_t c);
    void backspace_step(CompositionStep& step);
    void space_step(CompositionStep& step);
    void register_step(CompositionStep& step);

    CompositionLine& line_;
    int capacity_bytes_ = CompositionSize;
    KeyString<PendingSize> pending_;
    KeyString<KeystrokeSize> keystrokes_;
    bool unit_complete_ = false;
    std::uint8_t commit_[CommitSize] = {};  // the bytes of a commit action
};

// Runs a whole composition that begins with the printable key `first`
// (0x21..0x7E) and returns when it ends: committed, discarded by Esc, or
// emptied by Backspace. The status row is blank afterwards (shows only the
// context's status prefix and the input mark, where it has one). Before each
// key the composition takes the insertion's room_bytes as its capacity.
void compose_input(InputContext& context, std::uint8_t first);

// Blanks the status row for an empty s and no prefix; otherwise draws the
// prefix (NUL-terminated, or none) and s (NUL-terminated) on the blanked
// status row followed by the input mark, cut before a character where the
// row's 80 half-width cells cannot hold them. `after` (NUL-terminated, or
// none) follows the mark where it fits whole.
void show_status_input(Screen& screen, const std::uint8_t* s, const std::uint8_t* prefix = nullptr,
                       const std::uint8_t* after = nullptr);
// The same, with the mark that the line is full and refused a key after it.
void show_line_full(Screen& screen, const std::uint8_t* s, const std::uint8_t* prefix = nullptr);
// The bytes (half-width cells) of a NUL-terminated status prefix; 0 for none.
int status_prefix_bytes(const std::uint8_t* prefix);

// Appends text to the kana as a new segment made by `letter`; false, with the
// line unchanged, when it would not fit (the composition's fit test refuses
// such a key before).
[[nodiscard]] bool append_segment(CompositionLine& line, const std::uint8_t* text,
                                  std::uint8_t letter);

}  // namespace ruk
