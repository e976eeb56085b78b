#include "host_window/shown_picture.h"

#include <algorithm>
#include <cstring>

namespace ruk {

namespace {

// Where a scanline differs, eight bytes at a time, then one at a time; most
// of the scanlines a scroll records hold what the window shows already, and
// those are passed over by one comparison of the whole span.
bool same_word(const std::uint8_t* a, const std::uint8_t* b) {
    std::uint64_t x = 0, y = 0;
    std::memcpy(&x, a, sizeof x);
    std::memcpy(&y, b, sizeof y);
    return x == y;
}

// The first byte of [first, end) where `now` and `was` differ, or end.
int first_difference(const std::uint8_t* now, const std::uint8_t* was, int first, int end) {
    while (end - first >= 8 && same_word(now + first, was + first)) first += 8;
    while (first < end && now[first] == was[first]) ++first;
    return first;
}

// The end of the last byte of [first, end) where they differ, or first.
int end_of_differences(const std::uint8_t* now, const std::uint8_t* was, int first, int end) {
    while (end - first >= 8 && same_word(now + end - 8, was + end - 8)) end -= 8;
    while (end > first && now[end - 1] == was[end - 1]) --end;
    return end;
}

}  // namespace

const std::vector<PicturePart>& ShownPicture::take_differences(const VideoMemory& memory,
                                                               const ScreenChanges& changes) {
    parts_.clear();
    const ScreenChanges::Move record = changes.move();
    const bool moved_as_recorded = moved_.count > 0 && moved_.count == record.count &&
                                   moved_.from_y == record.from_y && moved_.to_y == record.to_y;
    const int moved_y0 = moved_as_recorded ? moved_.to_y : 0;
    const int moved_end = moved_as_recorded ? moved_.to_y + moved_.count : 0;
    moved_ = {};
    bool in_run = false;
    for (int y = 0; y < ScreenHeightPx; ++y) {
        const ScreenChanges::Span span =
            y >= moved_y0 && y < moved_end ? changes.span_since_moved(y, y) : changes.span(y, y);
        const std::size_t offset = scanline_offset(y);
        const std::uint8_t* now = memory.data() + offset;
        std::uint8_t* was = shown_.data() + offset;
        if (span.first >= span.end ||
            std::memcmp(now + span.first, was + span.first,
                        static_cast<std::size_t>(span.end - span.first)) == 0) {
            in_run = false;
            continue;
        }
        const int first = first_difference(now, was, span.first, span.end);
        const int end = end_of_differences(now, was, first, span.end);
        std::memcpy(was + first, now + first, static_cast<std::size_t>(end - first));
        if (in_run) {
            PicturePart& part = parts_.back();
            part.y1 = y;
            part.first_byte = std::min(part.first_byte, first);
            part.end_byte = std::max(part.end_byte, end);
        } else {
            parts_.push_back(PicturePart{y, y, first, end});
            in_run = true;
        }
    }
    return parts_;
}

bool ShownPicture::move_pays(const VideoMemory& memory, ScreenChanges::Move move) const {
    if (move.count <= 0 || move.from_y == move.to_y) return false;
    auto same = [&](int y, int shown_y) {
        return std::memcmp(memory.data() + scanline_offset(y),
                           shown_.data() + scanline_offset(shown_y), BytesPerScanline) == 0;
    };
    int kept = 0, moved = 0;
    for (int k = 0; k < move.count; ++k) {
        const int y = move.to_y + k;
        kept += same(y, y);
        moved += same(y, move.from_y + k);
    }
    return moved > kept;
}

void ShownPicture::move(ScreenChanges::Move move) {
    moved_ = move;
    // Downwards from the last scanline, upwards from the first, so that no
    // scanline is overwritten before it has moved.
    for (int i = 0; i < move.count; ++i) {
        const int k = move.to_y > move.from_y ? move.count - 1 - i : i;
        std::memcpy(shown_.data() + scanline_offset(move.to_y + k),
                    shown_.data() + scanline_offset(move.from_y + k), BytesPerScanline);
    }
}

}  // namespace ruk
