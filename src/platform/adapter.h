// The display services of the BIOS in mode 6, written once on video memory and
// shared by every host. A host only decides whether the mode can be had, how
// the memory is shown and where keys come from.
#pragma once

#include <optional>

#include "platform/drawn_cells.h"
#include "platform/screen_changes.h"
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
    const VideoMemory& memory() const { return memory_; }
    // For writing straight into video memory: the whole screen counts as
    // written, and no cell as holding a known character. The services below
    // record only what they write.
    VideoMemory& memory_for_writing() {
        changes_.mark_all();
        drawn_.set_all(DrawnCell::Kind::unknown);
        return memory_;
    }
    // Which character each text cell was last drawn with (drawn_cells.h).
    const DrawnCells& drawn_cells() const { return drawn_; }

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
    // A 16x16 glyph record (two bytes a scanline, top to bottom) with its
    // top-left pixel at byte column `byte_x` of scanline y (even): the glyph
    // of Shift-JIS code `sjis`, which the record of drawn cells keeps.
    void put_glyph16(int byte_x, int y, const std::uint8_t* record, std::uint16_t sjis);
    // Moves scanlines [from_y, from_y + count) to start at to_y, both runs
    // whole scanlines on the screen.
    void move_scanlines(int from_y, int to_y, int count);

    // What was written since the last call; the record starts again empty.
    ScreenChanges take_changes() {
        ScreenChanges taken = changes_;
        changes_.clear();
        return taken;
    }

    std::optional<BarPlace> bar() const { return bar_; }

  private:
    // draw_line when x0 == x1: the cursor bar.
    void draw_vertical_line(int x, int y0, int y1);

    VideoMemory memory_{};
    ScreenChanges changes_;
    DrawnCells drawn_;
    bool colour_ = true;
    std::optional<BarPlace> bar_;
};

}  // namespace ruk
