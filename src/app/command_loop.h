// The command loop: one key, one binding, one operation, until F3 quits.
#pragma once

namespace ruk {

class Editor;

void run_command_loop(Editor& editor);

}  // namespace ruk
