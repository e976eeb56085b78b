#include "app/command_loop.h"

#include "app/editor.h"

namespace ruk {

void run_command_loop(Editor& editor) {
    // The bindings land with the movement and editing operations; until then
    // the loop only waits for F3.
    for (;;) {
        KeyEvent key = editor.platform.read_key();
        if (key == keys::F3) return;
    }
}

}  // namespace ruk
