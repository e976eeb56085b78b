// The entry point's work: the start-up sequence, the command loop and the
// orderly end.
#pragma once

namespace ruk {

class Editor;

// -1 after printing the usage or invalid-name message, 0 when argument 1 is a
// valid document name (the document path and base name are then filled).
int check_command_line(Editor& editor, int argc, const char* const* argv);

// Runs the program: start-up steps 1 to 9. Returns the exit status of a
// normal end; fatal conditions end the program through the platform.
int run_editor(Editor& editor, int argc, const char* const* argv);

}  // namespace ruk
