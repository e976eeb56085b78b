// Which bytes of video memory were written since a host last showed it: for
// each scanline the span of byte columns, so that a host re-reads or uploads
// only those. A written byte may hold what it held before; a byte outside
// every span surely does.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/video_memory.h"

namespace ruk {

class ScreenChanges {
public:
    // A new record counts everything as written: nothing has been shown yet.
    ScreenChanges() { mark_all(); }

    void mark_all() {
        first_.fill(0);
        end_.fill(static_cast<std::uint8_t>(BytesPerScanline));
    }
    void clear() {
        first_.fill(static_cast<std::uint8_t>(BytesPerScanline));
        end_.fill(0);
    }
    // Byte columns [first_byte, end_byte) of scanlines y0..y1 (both included),
    // already clipped to the screen.
    void mark(int y0, int y1, int first_byte, int end_byte) {
        for (int y = y0; y <= y1; ++y) {
            auto at = static_cast<std::size_t>(y);
            first_[at] = std::min(first_[at], static_cast<std::uint8_t>(first_byte));
            end_[at] = std::max(end_[at], static_cast<std::uint8_t>(end_byte));
        }
    }

    // The written byte columns [first, end) of scanlines y0..y1 together;
    // first >= end when none was written.
    struct Span {
        int first = static_cast<int>(BytesPerScanline);
        int end = 0;
        bool empty() const { return first >= end; }
    };
    Span span(int y0, int y1) const {
        Span s;
        for (int y = y0; y <= y1; ++y) {
            auto at = static_cast<std::size_t>(y);
            s.first = std::min(s.first, static_cast<int>(first_[at]));
            s.end = std::max(s.end, static_cast<int>(end_[at]));
        }
        return s;
    }
    bool none() const { return span(0, ScreenHeightPx - 1).empty(); }

private:
    std::array<std::uint8_t, ScreenHeightPx> first_{};
    std::array<std::uint8_t, ScreenHeightPx> end_{};
};

}  // namespace ruk
