#include "host_window/shown_picture.h"

#include <algorithm>
#include <cstring>

namespace ruk {

const std::vector<PicturePart>& ShownPicture::take_differences(const VideoMemory& memory,
                                                               const ScreenChanges& changes) {
    parts_.clear();
    bool in_run = false;
    for (int y = 0; y < ScreenHeightPx; ++y) {
        const ScreenChanges::Span span = changes.span(y, y);
        const std::size_t offset = scanline_offset(y);
        const std::uint8_t* now = memory.data() + offset;
        std::uint8_t* was = shown_.data() + offset;
        int first = span.first, end = span.end;
        while (first < end && now[first] == was[first]) ++first;
        while (end > first && now[end - 1] == was[end - 1]) --end;
        if (first >= end) {
            in_run = false;
            continue;
        }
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

}  // namespace ruk
