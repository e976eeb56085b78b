// What the window shows, as the video memory it was drawn from, so that a
// show draws only the bytes that now differ from it: a row written again
// with what it already held (a re-wrap that leaves most of a row as it was,
// a status row drawn afresh) costs nothing to scale or to send.
#pragma once

#include <vector>

#include "host_common/picture.h"
#include "platform/screen_changes.h"
#include "platform/video_memory.h"

namespace ruk {

class ShownPicture {
  public:
    // The window now shows all of `memory`.
    void show_all(const VideoMemory& memory) {
        shown_ = memory;
        moved_ = {};
    }
    const VideoMemory& memory() const { return shown_; }

    // The parts to draw so that the window shows `memory`, given what was
    // written since the last show (bytes outside `changes` are as shown):
    // each run of scanlines in which some byte differs, over the byte
    // columns that differ in any of them. They count as shown from then on.
    // After move() with the record's own move, the moved scanlines are
    // compared only where the record says they may differ from the ones
    // they came from.
    const std::vector<PicturePart>& take_differences(const VideoMemory& memory,
                                                     const ScreenChanges& changes);

    // Whether moving what is shown as video memory moved (ScreenChanges::Move)
    // leaves fewer of the moved scanlines different from `memory`: then the
    // window's pixels are worth moving rather than drawing again.
    bool move_pays(const VideoMemory& memory, ScreenChanges::Move move) const;
    // What is shown after the window's pixels were moved as video memory was.
    void move(ScreenChanges::Move move);

  private:
    VideoMemory shown_{};
    ScreenChanges::Move moved_;  // the move made since the last show, count 0 for none
    std::vector<PicturePart> parts_;
};

}  // namespace ruk
