// The entry point's work: the start-up sequence, the command loop and the
// orderly end.
#pragma once

namespace ruk {

class Editor;
struct CommandLine;

// -1 after printing the usage or invalid-name message (and the broken rule on
// the standard error), 0 when the command line's document is a valid name
// (the document path and base name are then filled).
int check_command_line(Editor& editor, const CommandLine& line);

// Runs the program: -h/--help or -V/--version prints that and ends, an
// unknown option is refused (status 1); otherwise start-up steps 1 to 9. Returns the exit status: 0
// for a normal end, 1 after the usage or invalid-name message; other failures end the program
// through the platform (status 1, or 255 for missing data files).
int run_editor(Editor& editor, int argc, const char* const* argv);

}  // namespace ruk
