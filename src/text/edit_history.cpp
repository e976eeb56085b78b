#include "text/edit_history.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace ruk {

EditHistory::EditHistory(std::size_t budget_bytes)
    : budget_bytes_(budget_bytes),
      store_(new std::uint8_t[2 * budget_bytes]),
      store_capacity_(2 * budget_bytes) {
    steps_.reserve(256);
}

void EditHistory::reset() {
    steps_.clear();
    first_kept_ = 0;
    stored_ = 0;
    used_bytes_ = 0;
    base_ = 0;
    position_ = 0;
    saved_ = 0;
    sealed_ = true;
    awaiting_after_ = false;
}

// A run goes on while nothing has sealed it, the text is still in the state
// its last change left (not saved there, not undone) and the change meets it:
// typing right after the last character typed, a Backspace just before the
// last one deleted, a Delete at the same offset.
bool EditHistory::extends_open_run(std::uint16_t offset, std::span<const std::uint8_t> removed,
                                   std::span<const std::uint8_t> inserted) const {
    if (sealed_ || group_open_ || kind_ == EditKind::single || kept_steps() == 0 ||
        position_ != base_ + kept_steps() || at_saved())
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
    if (stored_ + bytes.size() > store_capacity_) {
        const std::size_t dead = kept_steps() == 0 ? 0 : steps_[first_kept_].first;
        if (dead > 0) {
            std::memmove(store_.get(), store_.get() + dead, stored_ - dead);
            stored_ -= dead;
            for (std::size_t k = first_kept_; k < steps_.size(); ++k)
                steps_[k].first -= static_cast<std::uint32_t>(dead);
        }
        if (stored_ + bytes.size() > store_capacity_) {
            // One step larger than the budget: the store grows to hold it.
            const std::size_t capacity = 2 * (stored_ + bytes.size());
            std::unique_ptr<std::uint8_t[]> grown(new std::uint8_t[capacity]);
            std::memcpy(grown.get(), store_.get(), stored_);
            store_ = std::move(grown);
            store_capacity_ = capacity;
        }
    }
    if (bytes.size() == 1)
        store_[stored_] = bytes[0];
    else
        std::memcpy(store_.get() + stored_, bytes.data(), bytes.size());
    stored_ += bytes.size();
}

void EditHistory::record(std::uint16_t offset, std::span<const std::uint8_t> removed,
                         std::span<const std::uint8_t> inserted, TextPlace here) {
    if (removed.empty() && inserted.empty()) return;
    if (position_ != base_ + kept_steps() || (saved_ && *saved_ > position_)) drop_redo_steps();
    // A second change within one key (a composition that commits a unit and
    // goes on) ends the step before it where this one begins.
    if (awaiting_after_ && kept_steps() != 0) steps_.back().after = here;
    if (extends_open_run(offset, removed, inserted)) {
        // The open run is the newest step, whose bytes end the store; a run
        // has only removed or only inserted bytes.
        const auto grown = static_cast<std::uint32_t>(removed.size() + inserted.size());
        if (kind_ == EditKind::backspace) {
            // The bytes deleted now go before those deleted after them.
            append_bytes(removed);
            StoredStep& last = steps_.back();
            std::uint8_t* end = store_.get() + stored_;
            std::rotate(store_.get() + last.first, end - removed.size(), end);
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
        const auto first = static_cast<std::uint32_t>(stored_ - removed.size() - inserted.size());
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
    if (used_bytes_ > budget_bytes_ && !group_open_) keep_within_budget();
}

void EditHistory::begin_group() {
    if (position_ != base_ + kept_steps() || (saved_ && *saved_ > position_)) drop_redo_steps();
    sealed_ = true;
    group_open_ = true;
    group_start_ = position_;
}

void EditHistory::end_group(std::span<const std::uint8_t> text) {
    group_open_ = false;
    const std::size_t count = position_ - group_start_;
    if (count > 1) {
        // The span of text the changes touched, [low, high) in the text as
        // each left it; no change reaches before low, so low stays put.
        std::size_t low = SIZE_MAX, high = 0;
        for (std::size_t n = group_start_; n < position_; ++n) {
            const StoredStep& step = step_at(n);
            const std::size_t end = step.offset + step.removed;
            high = low == SIZE_MAX ? end : std::max(high, end);
            low = std::min(low, static_cast<std::size_t>(step.offset));
            high = high - step.removed + step.inserted;
        }
        const std::vector<std::uint8_t> inserted(text.begin() + static_cast<std::ptrdiff_t>(low),
                                                 text.begin() + static_cast<std::ptrdiff_t>(high));
        // The span as it was: each change taken back, the newest first.
        std::vector<std::uint8_t> removed = inserted;
        for (std::size_t n = position_; n-- > group_start_;) {
            const StoredStep& step = step_at(n);
            const auto at = removed.begin() + static_cast<std::ptrdiff_t>(step.offset - low);
            const std::uint8_t* bytes = store_.get() + step.first;
            removed.erase(at, at + step.inserted);
            removed.insert(removed.begin() + static_cast<std::ptrdiff_t>(step.offset - low), bytes,
                           bytes + step.removed);
        }
        const TextPlace before = step_at(group_start_).before;
        const TextPlace after = step_at(position_ - 1).after;
        while (position_ > group_start_) {
            used_bytes_ -= cost(steps_.back());
            stored_ = steps_.back().first;
            steps_.pop_back();
            --position_;
        }
        append_bytes(removed);
        append_bytes(inserted);
        StoredStep step{EditKind::single,
                        static_cast<std::uint16_t>(low),
                        static_cast<std::uint32_t>(stored_ - removed.size() - inserted.size()),
                        static_cast<std::uint32_t>(removed.size()),
                        static_cast<std::uint32_t>(inserted.size()),
                        before,
                        after};
        used_bytes_ += cost(step);
        steps_.push_back(step);
        ++position_;
    }
    sealed_ = true;
    if (used_bytes_ > budget_bytes_) keep_within_budget();
}

void EditHistory::mark_saved() {
    saved_ = position_;
    sealed_ = true;
}

const HistoryStep* EditHistory::view_of(const StoredStep& step) {
    const std::uint8_t* bytes = store_.get() + step.first;
    view_ = HistoryStep{
        step.kind,   step.offset, {bytes, step.removed}, {bytes + step.removed, step.inserted},
        step.before, step.after};
    return &view_;
}

const HistoryStep* EditHistory::undo() {
    if (position_ == base_) return nullptr;
    sealed_ = true;
    --position_;
    return view_of(step_at(position_));
}

const HistoryStep* EditHistory::redo() {
    if (position_ == base_ + kept_steps()) return nullptr;
    sealed_ = true;
    ++position_;
    return view_of(step_at(position_ - 1));
}

void EditHistory::drop_redo_steps() {
    while (base_ + kept_steps() > position_) {
        used_bytes_ -= cost(steps_.back());
        stored_ = steps_.back().first;
        steps_.pop_back();
    }
    if (kept_steps() == 0) {
        steps_.clear();
        first_kept_ = 0;
        stored_ = 0;
    }
    if (saved_ && *saved_ > position_) saved_.reset();
}

void EditHistory::keep_within_budget() {
    while (used_bytes_ > budget_bytes_ && kept_steps() > 1) {
        used_bytes_ -= cost(steps_[first_kept_]);
        ++first_kept_;
        ++base_;
    }
    // The dropped steps' places are given back once they outnumber the
    // steps kept, so that each step is moved a bounded number of times.
    if (first_kept_ > kept_steps()) {
        steps_.erase(steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(first_kept_));
        first_kept_ = 0;
    }
    if (saved_ && *saved_ < base_) saved_.reset();
}

}  // namespace ruk
