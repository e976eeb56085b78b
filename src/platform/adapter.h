// The display services of the BIOS in mode 6, written once on video memory and
// shared by every host. A host only decides whether the mode can be had, how
// the memory is shown and where keys come from.
#pragma once

#include <optional>

#include "platform/video_memory.h"

namespace ruk {

// A vertical 16-pixel line drawn lit: the cursor bar. The adapter remembers the
// last one so that the screen reader can leave its pixel column out of the match.
struct BarPlace {
    int x_px = 0;
    int y_px = 0;
};

class Adapter {
public:
    VideoMemory& memory() { return memory_; }
    const VideoMemory& memory() const { return memory_; }

    void clear();
    void set_colour(int colour) { colour_ = colour != 0; }
    int colour() const { return colour_ ? 1 : 0; }
    // Both corners included; coordinates outside the screen are clipped.
    void fill_rect(int x0, int y0, int x1, int y1);
    // Both end points included; overwrites the pixels with the drawing colour.
    void draw_line(int x0, int y0, int x1, int y1);
    // One character of the 8x8 font at a 1-based (row, column) cell, ink 1,
    // the rest of the cell 0. Cells off the screen are ignored.
    void write_char(int row, int column, std::uint8_t code);

    std::optional<BarPlace> bar() const { return bar_; }

private:
    // draw_line when x0 == x1: the cursor bar.
    void draw_vertical_line(int x, int y0, int y1);

    VideoMemory memory_{};
    bool colour_ = true;
    std::optional<BarPlace> bar_;
};

}  // namespace ruk
