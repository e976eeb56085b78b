// Waiting for the window's next event. SDL's own wait, on X11, sends the
// program an X event of its own through a second connection for every event
// it queues while a wait is under way: two extra trips through the X server
// for each key (press and release). On X11 this waits on the connection's
// socket instead and lets SDL read what came; elsewhere it is SDL's wait.
#pragma once

#include <SDL.h>

namespace ruk {

class EventWait {
  public:
    // Finds the window's X connection (none off X11, e.g. SDL's dummy driver).
    void attach(SDL_Window* window);
    void detach() {
        x_socket_ = -1;
        display_ = nullptr;
    }

    // The next event, waiting at most timeout_ms for one; false when none came.
    bool next(SDL_Event& event, int timeout_ms);
    // The host has just flushed the connection with XFlush, which also reads
    // whatever the server has sent into Xlib's queue: as good as a pump for
    // knowing that the socket holds everything still to come.
    void note_flushed() { note_read_to_the_end(); }

  private:
    // Lets SDL read and queue what the connection holds.
    void pump();
    void note_read_to_the_end();
    // Whether the connection can hold nothing the last pump did not read:
    // no request sent since (a request's write may read events along with
    // it) and none of Xlib's events queued.
    bool read_to_the_end() const;

    int x_socket_ = -1;
    void* display_ = nullptr;  // the X connection's Display
    bool pumped_ = false;
    unsigned long next_request_after_pump_ = 0;
};

}  // namespace ruk
