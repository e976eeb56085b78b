// The entry point's work: the start-up sequence, the command loop and the
// orderly end.
#pragma once

namespace ruk {

class Editor;

// -1 after printing the usage or invalid-name message, 0 when argument 1 is a
// valid document name (the document path and base name are then filled).
int check_command_line(Editor& editor, int argc, const char* const* argv);

// Runs the program: --help or --version as argument 1 prints that and ends;
// otherwise start-up steps 1 to 9. Returns the exit status: 0 for a normal
// end, 1 after the usage or invalid-name message; other failures end the
// program through the platform (status 1, or 255 for missing data files).
int run_editor(Editor& editor, int argc, const char* const* argv);

}  // namespace ruk
