// The edit history behind undo and redo: every change to the text as a step
// of (offset, bytes removed, bytes inserted) with the cursor and view before
// and after it. Steps are grouped as a writer thinks of them: a run of typed
// characters, of Backspaces or of Deletes is one step; anything else (one
// Enter, one committed composition or conversion, one cut, one paste) is a
// step of its own. The history keeps what fits in a fixed budget of record
// bytes, dropping the oldest steps first, and never refuses an edit. It also
// knows where the text was last saved or loaded, so that the modified flag can
// follow it. Pure data: applying a step to the text is the caller's work.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace ruk {

// How an edit groups with the one before it.
enum class EditKind : std::uint8_t {
    typing,          // a run of typed characters: insertions, each after the last
    backspace,       // a run of Backspaces: deletions, each before the last
    delete_forward,  // a run of Deletes: deletions, each at the same offset
    single,          // a step of its own
};

// Where the cursor and the view stand: enough to put them back on the same
// text.
struct TextPlace {
    std::int16_t top_line = 0;
    std::int16_t line = 0;    // display line of the cursor
    std::int16_t column = 0;  // character index in that line
    friend constexpr bool operator==(TextPlace, TextPlace) = default;
};

// A step as undo and redo hand it back: its bytes lie in the history's own
// store.
struct HistoryStep {
    EditKind kind = EditKind::single;
    std::uint16_t offset = 0;  // byte offset of the change
    std::span<const std::uint8_t> removed;
    std::span<const std::uint8_t> inserted;
    TextPlace before;  // before the step's first key
    TextPlace after;   // after its last key
};

class EditHistory {
  public:
    static constexpr std::size_t DefaultBudgetBytes = 64 * 1024;
    // What a step costs besides its bytes: its offset, lengths, kind and places.
    static constexpr std::size_t StepHeaderBytes = 20;

    explicit EditHistory(std::size_t budget_bytes = DefaultBudgetBytes);

    // Forgets every step: the text as it stands is the saved one (a load or a
    // new document).
    void reset();

    // The place the cursor and view have as a key begins; the first step the
    // key records starts there. end_key settles the place after the key's
    // last step and forgets the key's kind.
    void begin_key(TextPlace place) {
        key_place_ = place;
        kind_ = EditKind::single;
        key_recorded_ = false;
    }
    void end_key(TextPlace place) {
        if (awaiting_after_ && kept_steps() != 0) steps_.back().after = place;
        awaiting_after_ = false;
        kind_ = EditKind::single;
        key_recorded_ = false;
    }
    // The kind of the edits of the present key; single unless set.
    void set_kind(EditKind kind) { kind_ = kind; }

    // Records one change at `offset`; `here` is the place at the moment of the
    // change. Drops the steps that could be redone, extends the open run when
    // the change continues it, and drops the oldest steps past the budget
    // (never the newest one).
    void record(std::uint16_t offset, std::span<const std::uint8_t> removed,
                std::span<const std::uint8_t> inserted, TextPlace here);

    // Ends the open run: the next change starts a step of its own.
    void seal() { sealed_ = true; }

    // From begin_group to end_group the changes recorded make one step, which
    // undo and redo take whole: a command that changes many places (replace).
    // Nothing is dropped for the budget while a group is open.
    void begin_group();
    // Ends the group: its changes become one step from the first byte any of
    // them changed to the last. `text` is the document as the group left it
    // (its bytes without the end marker); the bytes between the changes come
    // from there.
    void end_group(std::span<const std::uint8_t> text);

    // The text as it stands has been saved.
    void mark_saved();
    // Whether the text is the one last saved or loaded, as far as the history
    // knows: false once that state has left the history.
    bool at_saved() const { return saved_ && *saved_ == position_; }

    // The step to take back, the history moving before it; nothing at the
    // oldest state kept. The step stays valid until the next undo, redo,
    // record or reset.
    const HistoryStep* undo();
    // The step to do again, the history moving past it; nothing at the newest.
    const HistoryStep* redo();

    std::size_t undo_steps() const { return position_ - base_; }
    std::size_t redo_steps() const { return base_ + kept_steps() - position_; }
    std::size_t used_bytes() const { return used_bytes_; }
    std::size_t budget_bytes() const { return budget_bytes_; }

  private:
    // A step as kept: its removed bytes and then its inserted ones from
    // store_[first] on. The steps' bytes follow each other in the order of
    // the steps, so the newest step's end the store.
    struct StoredStep {
        EditKind kind;
        std::uint16_t offset;
        std::uint32_t first;
        std::uint32_t removed;
        std::uint32_t inserted;
        TextPlace before;
        TextPlace after;
    };

    static std::size_t cost(const StoredStep& step) {
        return StepHeaderBytes + step.removed + step.inserted;
    }
    bool extends_open_run(std::uint16_t offset, std::span<const std::uint8_t> removed,
                          std::span<const std::uint8_t> inserted) const;
    void append_bytes(std::span<const std::uint8_t> bytes);
    void drop_redo_steps();
    void keep_within_budget();
    const HistoryStep* view_of(const StoredStep& step);

    std::size_t budget_bytes_;
    std::size_t used_bytes_ = 0;
    std::size_t kept_steps() const { return steps_.size() - first_kept_; }
    StoredStep& step_at(std::size_t n) {
        return steps_[first_kept_ + n - base_];
    }  // step n of the session

    // The steps kept are steps_[first_kept_] on; the ones before it were
    // dropped for the budget and are given back now and then.
    std::vector<StoredStep> steps_;
    std::size_t first_kept_ = 0;
    // The bytes of the steps kept: stored_ bytes, those from the first kept
    // step's first on in use, the ones before it left by steps
    // dropped for the budget and given back when the store would otherwise
    // grow. Made at twice the budget, so that recording does not allocate.
    std::unique_ptr<std::uint8_t[]> store_;
    std::size_t stored_ = 0;
    std::size_t store_capacity_ = 0;
    HistoryStep view_;  // what undo or redo handed back last
    // States are counted from the start of the session: state n follows the
    // first n steps. steps_[first_kept_] is step base_; the text is in state
    // position_.
    std::size_t base_ = 0;
    std::size_t position_ = 0;
    std::optional<std::size_t> saved_ = 0;
    bool sealed_ = true;

    TextPlace key_place_;
    EditKind kind_ = EditKind::single;
    bool key_recorded_ = false;  // the present key has recorded a step
    bool group_open_ = false;
    std::size_t group_start_ = 0;  // the state the open group began in
    bool awaiting_after_ = false;  // the newest step's after-place is not yet known
};

}  // namespace ruk
