#include "text/edit_history.h"

namespace ruk {

void EditHistory::reset() {
    steps_.clear();
    used_bytes_ = 0;
    base_ = 0;
    position_ = 0;
    saved_ = 0;
    sealed_ = true;
    awaiting_after_ = false;
}

void EditHistory::begin_key(TextPlace place) {
    key_place_ = place;
    kind_ = EditKind::single;
    key_recorded_ = false;
}

void EditHistory::end_key(TextPlace place) {
    if (awaiting_after_ && !steps_.empty()) steps_.back().after = place;
    awaiting_after_ = false;
    kind_ = EditKind::single;
    key_recorded_ = false;
}

// A run goes on while nothing has sealed it, the text is still in the state
// its last change left (not saved there, not undone) and the change meets it:
// typing right after the last character typed, a Backspace just before the
// last one deleted, a Delete at the same offset.
bool EditHistory::extends_open_run(std::uint16_t offset, std::span<const std::uint8_t> removed,
                                   std::span<const std::uint8_t> inserted) const {
    if (sealed_ || steps_.empty() || position_ != base_ + steps_.size() || at_saved()) return false;
    const HistoryStep& last = steps_.back();
    if (last.kind != kind_) return false;
    switch (kind_) {
        case EditKind::typing:
            return removed.empty() && last.removed.empty() &&
                   offset == last.offset + last.inserted.size();
        case EditKind::backspace:
            return inserted.empty() && last.inserted.empty() &&
                   offset + removed.size() == last.offset;
        case EditKind::delete_forward:
            return inserted.empty() && last.inserted.empty() && offset == last.offset;
        case EditKind::single: return false;
    }
    return false;
}

void EditHistory::record(std::uint16_t offset, std::span<const std::uint8_t> removed,
                         std::span<const std::uint8_t> inserted, TextPlace here) {
    if (removed.empty() && inserted.empty()) return;
    drop_redo_steps();
    // A second change within one key (a composition that commits a unit and
    // goes on) ends the step before it where this one begins.
    if (awaiting_after_ && !steps_.empty()) steps_.back().after = here;
    if (extends_open_run(offset, removed, inserted)) {
        HistoryStep& last = steps_.back();
        used_bytes_ -= cost(last);
        if (kind_ == EditKind::typing) {
            last.inserted.insert(last.inserted.end(), inserted.begin(), inserted.end());
        } else if (kind_ == EditKind::backspace) {
            last.removed.insert(last.removed.begin(), removed.begin(), removed.end());
            last.offset = offset;
        } else {
            last.removed.insert(last.removed.end(), removed.begin(), removed.end());
        }
        used_bytes_ += cost(last);
    } else {
        HistoryStep step;
        step.kind = kind_;
        step.offset = offset;
        step.removed.assign(removed.begin(), removed.end());
        step.inserted.assign(inserted.begin(), inserted.end());
        step.before = key_recorded_ ? here : key_place_;
        step.after = here;
        used_bytes_ += cost(step);
        steps_.push_back(std::move(step));
        ++position_;
    }
    sealed_ = kind_ == EditKind::single;
    key_recorded_ = true;
    awaiting_after_ = true;
    keep_within_budget();
}

void EditHistory::mark_saved() {
    saved_ = position_;
    sealed_ = true;
}

const HistoryStep* EditHistory::undo() {
    if (position_ == base_) return nullptr;
    sealed_ = true;
    --position_;
    return &steps_[position_ - base_];
}

const HistoryStep* EditHistory::redo() {
    if (position_ == base_ + steps_.size()) return nullptr;
    sealed_ = true;
    ++position_;
    return &steps_[position_ - 1 - base_];
}

void EditHistory::drop_redo_steps() {
    while (base_ + steps_.size() > position_) {
        used_bytes_ -= cost(steps_.back());
        steps_.pop_back();
    }
    if (saved_ && *saved_ > position_) saved_.reset();
}

void EditHistory::keep_within_budget() {
    while (used_bytes_ > budget_bytes_ && steps_.size() > 1) {
        used_bytes_ -= cost(steps_.front());
        steps_.pop_front();
        ++base_;
    }
    if (saved_ && *saved_ < base_) saved_.reset();
}

}  // namespace ruk
