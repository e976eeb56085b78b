#include "text/edit_history.h"

#include <algorithm>

namespace ruk {

EditHistory::EditHistory(std::size_t budget_bytes) : budget_bytes_(budget_bytes) {
    bytes_.reserve(2 * budget_bytes_);
}

void EditHistory::reset() {
    steps_.clear();
    bytes_.clear();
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
    if (sealed_ || kind_ == EditKind::single || steps_.empty() ||
        position_ != base_ + steps_.size() || at_saved())
        return false;
    const StoredStep& last = steps_.back();
    if (last.kind != kind_) return false;
    switch (kind_) {
        case EditKind::typing:
            return removed.empty() && last.removed == 0 && offset == last.offset + last.inserted;
        case EditKind::backspace:
            return inserted.empty() && last.inserted == 0 && offset + removed.size() == last.offset;
        case EditKind::delete_forward:
            return inserted.empty() && last.inserted == 0 && offset == last.offset;
        case EditKind::single: return false;
    }
    return false;
}

// Puts bytes at the end of the store. When they would not fit its capacity,
// the bytes of dropped steps are given back first: the store then holds at
// most the budget, so that this happens once every budget's worth of bytes.
void EditHistory::append_bytes(std::span<const std::uint8_t> bytes) {
    if (bytes_.size() + bytes.size() > bytes_.capacity() && !steps_.empty() &&
        steps_.front().first > 0) {
        const std::uint32_t dead = steps_.front().first;
        bytes_.erase(bytes_.begin(), bytes_.begin() + dead);
        for (StoredStep& step : steps_) step.first -= dead;
    }
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

void EditHistory::record(std::uint16_t offset, std::span<const std::uint8_t> removed,
                         std::span<const std::uint8_t> inserted, TextPlace here) {
    if (removed.empty() && inserted.empty()) return;
    if (position_ != base_ + steps_.size() || (saved_ && *saved_ > position_)) drop_redo_steps();
    // A second change within one key (a composition that commits a unit and
    // goes on) ends the step before it where this one begins.
    if (awaiting_after_ && !steps_.empty()) steps_.back().after = here;
    if (extends_open_run(offset, removed, inserted)) {
        // The open run is the newest step, whose bytes end the store; a run
        // has only removed or only inserted bytes.
        const auto grown = static_cast<std::uint32_t>(removed.size() + inserted.size());
        if (kind_ == EditKind::backspace) {
            // The bytes deleted now go before those deleted after them.
            append_bytes(removed);
            StoredStep& last = steps_.back();
            std::rotate(bytes_.begin() + last.first,
                        bytes_.end() - static_cast<std::ptrdiff_t>(removed.size()), bytes_.end());
            last.removed += grown;
            last.offset = offset;
        } else if (kind_ == EditKind::typing) {
            append_bytes(inserted);
            steps_.back().inserted += grown;
        } else {
            append_bytes(removed);
            steps_.back().removed += grown;
        }
        used_bytes_ += grown;
    } else {
        if (!removed.empty()) append_bytes(removed);
        if (!inserted.empty()) append_bytes(inserted);
        const auto first =
            static_cast<std::uint32_t>(bytes_.size() - removed.size() - inserted.size());
        StoredStep step{kind_,
                        offset,
                        first,
                        static_cast<std::uint32_t>(removed.size()),
                        static_cast<std::uint32_t>(inserted.size()),
                        key_recorded_ ? here : key_place_,
                        here};
        used_bytes_ += cost(step);
        steps_.push_back(step);
        ++position_;
    }
    sealed_ = kind_ == EditKind::single;
    key_recorded_ = true;
    awaiting_after_ = true;
    if (used_bytes_ > budget_bytes_) keep_within_budget();
}

void EditHistory::mark_saved() {
    saved_ = position_;
    sealed_ = true;
}

const HistoryStep* EditHistory::view_of(const StoredStep& step) {
    const std::uint8_t* bytes = bytes_.data() + step.first;
    view_ = HistoryStep{
        step.kind,   step.offset, {bytes, step.removed}, {bytes + step.removed, step.inserted},
        step.before, step.after};
    return &view_;
}

const HistoryStep* EditHistory::undo() {
    if (position_ == base_) return nullptr;
    sealed_ = true;
    --position_;
    return view_of(steps_[position_ - base_]);
}

const HistoryStep* EditHistory::redo() {
    if (position_ == base_ + steps_.size()) return nullptr;
    sealed_ = true;
    ++position_;
    return view_of(steps_[position_ - 1 - base_]);
}

void EditHistory::drop_redo_steps() {
    while (base_ + steps_.size() > position_) {
        used_bytes_ -= cost(steps_.back());
        bytes_.resize(steps_.back().first);
        steps_.pop_back();
    }
    if (steps_.empty()) bytes_.clear();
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
