// Which bytes of video memory were written since a host last showed it: for
// each band of four scanlines the span of byte columns, so that a host
// re-reads or uploads only those. A byte inside a span may hold what it held
// before; a byte outside every span surely does.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/video_memory.h"

namespace ruk {

class ScreenChanges {
  public:
    // Scanlines are recorded in bands of four: a glyph or a text row is
    // marked in four or five steps, not sixteen.
    static constexpr int BandScanlines = 4;
    static constexpr int BandCount = (ScreenHeightPx + BandScanlines - 1) / BandScanlines;

    // A new record counts everything as written: nothing has been shown yet.
    ScreenChanges() { mark_all(); }

    void mark_all() { since_move_.mark_all(); }
    void clear() {
        before_move_.clear();
        since_move_.clear();
        move_ = {};
    }
    // Byte columns [first_byte, end_byte) of scanlines y0..y1 (both included),
    // already clipped to the screen.
    void mark(int y0, int y1, int first_byte, int end_byte) {
        since_move_.mark(y0, y1, first_byte, end_byte);
    }

    // The byte columns [first, end) that may have been written in scanlines
    // y0..y1 together; first >= end when none was.
    struct Span {
        int first = static_cast<int>(BytesPerScanline);
        int end = 0;
        bool empty() const { return first >= end; }
        Span joined(Span other) const {
            return {std::min(first, other.first), std::max(end, other.end)};
        }
    };
    Span span(int y0, int y1) const {
        Span s = before_move_.span(y0, y1).joined(since_move_.span(y0, y1));
        // The last move wrote whole scanlines, counted in whole bands.
        if (move_.count > 0 &&
            y0 / BandScanlines <= (move_.to_y + move_.count - 1) / BandScanlines &&
            move_.to_y / BandScanlines <= y1 / BandScanlines)
            s = {0, static_cast<int>(BytesPerScanline)};
        return s;
    }
    bool none() const { return span(0, ScreenHeightPx - 1).empty(); }

    // The last move of whole scanlines (scanlines [from_y, from_y + count)
    // to start at to_y) since the record was cleared; count 0 for none. A
    // hint for a host that can move what it shows: the moved scanlines are
    // marked as written all the same.
    struct Move {
        int from_y = 0;
        int to_y = 0;
        int count = 0;
    };
    Move move() const { return move_; }
    // Scanlines [from_y, from_y + count) were moved to start at to_y (both
    // runs on the screen): marks the destination as written and keeps,
    // apart, what was written before the move and what after it.
    void moved(int from_y, int to_y, int count) {
        before_move_.join(since_move_);
        if (move_.count > 0)
            before_move_.mark(move_.to_y, move_.to_y + move_.count - 1, 0,
                              static_cast<int>(BytesPerScanline));
        since_move_.clear();
        move_ = {from_y, to_y, count};
    }
    // For scanlines y0..y1 inside the destination of the last move: the byte
    // columns in which they may differ from what the scanlines they came from
    // held when the record was cleared. Those are the columns written there
    // before the move and the ones written in y0..y1 after it; a host that
    // showed the source and moves it the same way need compare only them.
    Span span_since_moved(int y0, int y1) const {
        const int shift = move_.to_y - move_.from_y;
        return before_move_.span(y0 - shift, y1 - shift).joined(since_move_.span(y0, y1));
    }

  private:
    // For each band, the span of byte columns written.
    class Bands {
      public:
        Bands() { mark_all(); }
        void mark_all() {
            first_.fill(0);
            end_.fill(static_cast<std::uint8_t>(BytesPerScanline));
        }
        void clear() {
            first_.fill(static_cast<std::uint8_t>(BytesPerScanline));
            end_.fill(0);
        }
        void mark(int y0, int y1, int first_byte, int end_byte) {
            const auto first = static_cast<std::uint8_t>(first_byte);
            const auto end = static_cast<std::uint8_t>(end_byte);
            for (int band = y0 / BandScanlines; band <= y1 / BandScanlines; ++band) {
                auto at = static_cast<std::size_t>(band);
                if (first < first_[at]) first_[at] = first;
                if (end > end_[at]) end_[at] = end;
            }
        }
        void join(const Bands& other) {
            for (std::size_t at = 0; at < first_.size(); ++at) {
                first_[at] = std::min(first_[at], other.first_[at]);
                end_[at] = std::max(end_[at], other.end_[at]);
            }
        }
        Span span(int y0, int y1) const {
            Span s;
            for (int band = y0 / BandScanlines; band <= y1 / BandScanlines; ++band) {
                auto at = static_cast<std::size_t>(band);
                s.first = std::min(s.first, static_cast<int>(first_[at]));
                s.end = std::max(s.end, static_cast<int>(end_[at]));
            }
            return s;
        }

      private:
        std::array<std::uint8_t, BandCount> first_{};
        std::array<std::uint8_t, BandCount> end_{};
    };

    // Written before the last move (the moves before it included), and
    // since it (or since the record was cleared, when none was made): each
    // mark goes to one record only.
    Bands before_move_;
    Bands since_move_;
    Move move_;
};

}  // namespace ruk
