// SIGHUP, SIGTERM, SIGINT and SIGQUIT while the window is open: the handler only notes
// the signal, and the window host acts on it at the next wait for a key, where
// the text is complete and saving it is safe.
#pragma once

namespace ruk {

// Installs the handlers (again harmless).
void catch_hangup_signals();
// The signal that came, 0 while none has.
int hangup_signal();

}  // namespace ruk
