// Runs the scripted keystroke sessions on the headless host. Under callgrind
// it dumps the instruction counts at every wait for a key, so that each dump
// holds exactly one keystroke's work: "startup" (start-up to the first
// screen), then one dump named after the session per counted key. The keys
// of a session's set-up are left out by zeroing the counts instead.
// tools/perf/keystroke-instructions.sh reads the dumps.
//
//   ruk_keystrokes --list             the session names
//   ruk_keystrokes SESSION            run it (under callgrind for the counts)
//   ruk_keystrokes --check SESSION|all
//                                     run and check that every key was read,
//                                     the program kept waiting and the text
//                                     stayed below its limit
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "host_headless/key_script.h"
#include "keystrokes/sessions.h"
#include "support/bench_editor.h"

namespace ruk::bench {
namespace {

struct SessionRun {
    int keys_read = 0;
    int counted = 0;
    int document_bytes = 0;
    int flushes = 0;
};

std::vector<KeyEvent> keys_of(std::string_view script, const std::string& session) {
    auto keys = parse_key_script(script);
    if (!keys) {
        std::fprintf(stderr, "ruk_keystrokes: session %s: unterminated quote\n", session.c_str());
        std::exit(2);
    }
    return *keys;
}

SessionRun run_session(const KeystrokeSession& session) {
    ScratchMachine machine;
    machine.write_document(session.document);
    HeadlessPlatform platform(machine.data_root());
    Editor editor(platform);
    const std::vector<KeyEvent> setup = keys_of(session.setup_keys, session.name);
    const std::vector<KeyEvent> counted = keys_of(session.keys, session.name);
    platform.push_keys(setup);
    platform.push_keys(counted);

    SessionRun run;
    const int setup_count = static_cast<int>(setup.size());
    const std::string label = session.name;
    // At each wait the counts since the last one are the work of the key
    // read last (none before the first: that is start-up).
    platform.on_wait = [&](const HeadlessPlatform& host) {
        const int read = host.keys_read();
        if (read == 0) {
            CALLGRIND_DUMP_STATS_AT("startup");
        } else if (read <= setup_count) {
            CALLGRIND_ZERO_STATS;
        } else {
            CALLGRIND_DUMP_STATS_AT(label.c_str());
            ++run.counted;
        }
    };
    CALLGRIND_ZERO_STATS;
    start_editor(editor, platform, machine.work());
    platform.on_wait = nullptr;
    run.keys_read = platform.keys_read();
    run.document_bytes = editor.text.document_length();
    run.flushes = platform.flushes();
    return run;
}

const KeystrokeSession* find_session(const std::vector<KeystrokeSession>& sessions, std::string_view name) {
    for (const KeystrokeSession& session : sessions)
        if (session.name == name) return &session;
    return nullptr;
}

int check(const std::vector<KeystrokeSession>& sessions, std::string_view which) {
    int failures = 0;
    for (const KeystrokeSession& session : sessions) {
        if (which != "all" && session.name != which) continue;
        const auto expected = static_cast<int>(keys_of(session.setup_keys, session.name).size() +
                                               keys_of(session.keys, session.name).size());
        SessionRun run = run_session(session);
        // A refused insertion shows the limit message, which takes the next key
        // as its "press a key" and flushes the rest: the session would no
        // longer measure what it says.
        const bool ok = run.keys_read == expected && run.flushes == 0;
        std::printf("%-10s %4d keys (%d counted), %5d bytes at the end: %s\n", session.name.c_str(),
                    run.keys_read, run.counted, run.document_bytes, ok ? "ok" : "FAILED");
        if (!ok) ++failures;
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace
}  // namespace ruk::bench

int main(int argc, char** argv) {
    using namespace ruk::bench;
    const std::vector<KeystrokeSession> sessions = keystroke_sessions();
    std::string missing = missing_data_files();
    if (!missing.empty()) {
        std::fprintf(stderr, "ruk_keystrokes: %s missing under %s; make them with tools/setup.sh <preset>\n",
                     missing.c_str(), build_data_root().c_str());
        return std::getenv("RUK_REQUIRE_DATA") ? 1 : 77;
    }
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        for (const KeystrokeSession& session : sessions) std::printf("%s\n", session.name.c_str());
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--check") == 0) {
        if (std::strcmp(argv[2], "all") != 0 && !find_session(sessions, argv[2])) {
            std::fprintf(stderr, "ruk_keystrokes: no session %s\n", argv[2]);
            return 2;
        }
        return check(sessions, argv[2]);
    }
    if (argc == 2 && argv[1][0] != '-') {
        const KeystrokeSession* session = find_session(sessions, argv[1]);
        if (!session) {
            std::fprintf(stderr, "ruk_keystrokes: no session %s\n", argv[1]);
            return 2;
        }
        SessionRun run = run_session(*session);
        std::printf("%s: %d keys counted\n", session->name.c_str(), run.counted);
        return 0;
    }
    std::fprintf(stderr, "usage: ruk_keystrokes --list | SESSION | --check SESSION|all\n");
    return 2;
}
