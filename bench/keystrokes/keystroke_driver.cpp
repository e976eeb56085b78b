// Runs the scripted keystroke sessions on the headless host. Under callgrind
// it dumps the instruction counts at every wait for a key, so that each dump
// holds exactly one keystroke's work: "start-up, N-byte document" (start-up
// to the first screen), then one dump per counted key, named by the label of
// the session step the key belongs to. The keys
// that a session presses without counting them are left out by zeroing the
// counts instead. Sessions that ask for it also count, after every counted
// key, the whole-view baseline: the text laid out again and the view redrawn.
// tools/perf/keystroke-instructions.sh reads the dumps.
//
// The dictionary "session" has no keys: it looks up every reading of the
// dictionary once, with the window of another group loaded before each group,
// and dumps after the first look-up of each group ("lookup first in group"),
// after every look-up of the largest group ("lookup in the largest group")
// and after every 8th of the other groups' look-ups ("lookup later in
// group"): a dump costs far more than a look-up, and 64,000 of them would
// make the run take minutes.
//
//   ruk_keystrokes --document BYTES   writes the sample document of that size
//   ruk_keystrokes --list             the session names
//   ruk_keystrokes SESSION            run it (under callgrind for the counts)
//   ruk_keystrokes --check SESSION|all
//                                     run and check that every key was read,
//                                     the program kept waiting and the text
//                                     stayed below its limit
//   ruk_keystrokes --check-invariants SESSION|all
//                                     the same, and note the first broken
//                                     invariant of each session (slow)
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "app/invariant_checker.h"
#include "host_headless/key_script.h"
#include "host_headless/session.h"
#include "host_terminal/cell_text.h"
#include "host_terminal/screen_painter.h"
#include "input/find_reading.h"
#include "keystrokes/sessions.h"
#include "support/bench_documents.h"
#include "support/bench_editor.h"
#include "support/dictionary_readings.h"
#include "view/redraw.h"

namespace ruk::bench {
namespace {

struct SessionRun {
    int keys_read = 0;
    int counted = 0;
    int document_bytes = 0;
    int flushes = 0;
    std::string first_fault;    // the first broken invariant, with its key
    bool catalog_made = false;  // whether reading the frames needed the glyph catalog
};

// A session's keys in order, each with the label it is counted under ("" for
// keys that are pressed but not counted).
struct LabelledKeys {
    std::vector<KeyEvent> keys;
    std::vector<std::string> labels;
};

LabelledKeys keys_of(const KeystrokeSession& session) {
    LabelledKeys out;
    for (const SessionStep& step : session.steps) {
        auto keys = parse_key_script(step.keys);
        if (!keys) {
            std::fprintf(stderr, "ruk_keystrokes: session %s: unterminated quote\n",
                         session.name.c_str());
            std::exit(2);
        }
        out.keys.insert(out.keys.end(), keys->begin(), keys->end());
        out.labels.insert(out.labels.end(), keys->size(), step.label);
    }
    return out;
}

// What an editor without the incremental re-layout does for every key: the
// whole text laid out from its first line, as a load does, and every text
// row drawn again. The layout and the screen come out as they were.
void whole_view_baseline(Editor& editor) {
    editor.text.table.valid_through = 0;
    editor.text.extend_layout(LastLineIndex);
    redraw_text_rows(editor.text, editor.screen, RedrawMode::all);
}

enum class RunMode { count, check, check_invariants };

// Counting makes the terminal frame of every wait and prints its size.
SessionRun run_session(const KeystrokeSession& session, RunMode mode) {
    const bool paint = mode == RunMode::count;
    ScratchMachine machine;
    machine.write_document(session.document);
    HeadlessPlatform platform(machine.data_root());
    Editor editor(platform);
    const LabelledKeys keys = keys_of(session);
    platform.push_keys(keys.keys);

    // What the terminal host does when it waits: read the screen, with the
    // record of drawn cells, and paint the changed cells. The glyphs are read
    // from the font as the terminal host reads them, when a cell needs them.
    FontGlyphs glyphs(machine.data_root() / "font" / "font.16");
    const ScreenReader reader(&glyphs);
    ScreenRereader rereader(reader);
    const term::CellTextTable texts;
    term::ScreenPainter painter(texts);
    auto paint_frame = [&](HeadlessPlatform& host) -> std::size_t {
        if (!paint) return 0;
        const ScreenSnapshot& snapshot =
            rereader.read(host.adapter().memory(), host.adapter().bar(),
                          host.adapter().take_changes(), &host.adapter().drawn_cells());
        return painter.paint(snapshot, term::NeededSize).size();
    };

    SessionRun run;
    // Debug builds check the editor's invariants after every key and stop at
    // the first broken one. The counts must not include the checker, and
    // these sessions only have to run (the editor's own tests own the
    // invariants), so the hook replaces it; asked for, it notes the first
    // broken invariant and goes on.
    std::shared_ptr<InvariantChecker> checker;
    if (mode == RunMode::check_invariants) checker = std::make_shared<InvariantChecker>();
    editor.after_key = [&run, checker, &platform](Editor& checked) {
        if (!checker || !run.first_fault.empty()) return;
        std::string fault = checker->check(checked);
        if (!fault.empty())
            run.first_fault = "after key " + std::to_string(platform.keys_read()) + ": " + fault;
    };
    // At each wait the counts since the last one are the work of the key
    // read last (none before the first: that is start-up).
    const std::string startup =
        "start-up, " + std::to_string(session.document.size()) + "-byte document";
    std::string frame_label;
    std::string baseline_label;
    platform.on_wait = [&](HeadlessPlatform& host) {
        const auto read = static_cast<std::size_t>(host.keys_read());
        const std::string& label = read == 0 ? startup : keys.labels[read - 1];
        if (label.empty()) {
            paint_frame(host);
            CALLGRIND_ZERO_STATS;
            return;
        }
        CALLGRIND_DUMP_STATS_AT(label.c_str());
        if (read > 0) ++run.counted;
        if (session.with_baseline && read > 0) {
            whole_view_baseline(editor);
            baseline_label = "whole-view baseline, " + label;
            CALLGRIND_DUMP_STATS_AT(baseline_label.c_str());
        }
        const std::size_t bytes = paint_frame(host);
        if (paint) {
            std::printf("bytes\t%s\t%zu\n", label.c_str(), bytes);
            frame_label = "terminal frame, " + (read == 0 ? std::string("start-up") : session.name);
            CALLGRIND_DUMP_STATS_AT(frame_label.c_str());
        }
    };
    CALLGRIND_ZERO_STATS;
    start_editor(editor, platform, machine.work());
    platform.on_wait = nullptr;
    run.keys_read = platform.keys_read();
    run.document_bytes = editor.text.document_length();
    run.flushes = platform.flushes();
    run.catalog_made = glyphs.catalog_made();
    return run;
}

constexpr std::string_view DictionarySession = "dictionary";

int run_lookups() {
    const std::vector<ReadingGroup> groups =
        dictionary_readings(build_data_root() / "dic" / "jisyo.dic");
    if (groups.size() < 2) {
        std::fprintf(stderr, "ruk_keystrokes: no readings in the dictionary\n");
        return 1;
    }
    ScratchMachine machine;
    HeadlessPlatform platform(machine.data_root());
    Editor editor(platform);
    start_editor(editor, platform, machine.work());
    Dictionary& dictionary = editor.dictionary;
    const ReadingGroup& largest = largest_group(groups);
    auto bytes = [](const std::string& s) {
        return reinterpret_cast<const std::uint8_t*>(s.c_str());
    };
    int lookups = 0;
    int found = 0;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const ReadingGroup& group = groups[g];
        // Another group's window first, so that this group's first look-up loads.
        find_reading(dictionary, bytes(groups[(g + 1) % groups.size()].readings.front()));
        for (std::size_t r = 0; r < group.readings.size(); ++r) {
            CALLGRIND_ZERO_STATS;
            found += find_reading(dictionary, bytes(group.readings[r])) >= 0;
            if (r == 0) {
                CALLGRIND_DUMP_STATS_AT("lookup first in group");
            } else if (&group == &largest) {
                CALLGRIND_DUMP_STATS_AT("lookup in the largest group");
            } else if (r % 8 == 0) {
                CALLGRIND_DUMP_STATS_AT("lookup later in group");
            }
            ++lookups;
        }
    }
    std::printf("%s: %d look-ups, %d found, largest group %lld bytes\n", DictionarySession.data(),
                lookups, found, static_cast<long long>(largest.bytes));
    return 0;
}

const KeystrokeSession* find_session(const std::vector<KeystrokeSession>& sessions,
                                     std::string_view name) {
    for (const KeystrokeSession& session : sessions)
        if (session.name == name) return &session;
    return nullptr;
}

int check(const std::vector<KeystrokeSession>& sessions, std::string_view which, RunMode mode) {
    int failures = 0;
    for (const KeystrokeSession& session : sessions) {
        if (which != "all" && session.name != which) continue;
        const auto expected = static_cast<int>(keys_of(session).keys.size());
        SessionRun run = run_session(session, mode);
        // A refused insertion shows the limit message, which takes the next key
        // as its "press a key" and flushes the rest: the session would no
        // longer measure what it says.
        const bool ok = run.keys_read == expected && run.flushes == 0;
        std::printf("%-10s %4d keys (%d counted), %5d bytes at the end: %s\n", session.name.c_str(),
                    run.keys_read, run.counted, run.document_bytes, ok ? "ok" : "FAILED");
        if (!run.first_fault.empty())
            std::printf("    note: broken invariant %s\n", run.first_fault.c_str());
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
        std::fprintf(
            stderr, "ruk_keystrokes: %s missing under %s; make them with tools/setup.sh <preset>\n",
            missing.c_str(), build_data_root().c_str());
        return std::getenv("RUK_REQUIRE_DATA") ? 1 : 77;
    }
    if (argc == 3 && std::strcmp(argv[1], "--document") == 0) {
        const long bytes = std::strtol(argv[2], nullptr, 10);
        if (bytes < 0 || bytes > 16000) {
            std::fprintf(stderr, "ruk_keystrokes: a document holds 0 to 16,000 bytes\n");
            return 2;
        }
        const std::string document = mixed_document(static_cast<std::size_t>(bytes));
        std::fwrite(document.data(), 1, document.size(), stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        for (const KeystrokeSession& session : sessions) std::printf("%s\n", session.name.c_str());
        std::printf("%s\n", DictionarySession.data());
        return 0;
    }
    const bool check_invariants = argc == 3 && std::strcmp(argv[1], "--check-invariants") == 0;
    if (argc == 3 && (check_invariants || std::strcmp(argv[1], "--check") == 0)) {
        if (std::strcmp(argv[2], "all") != 0 && !find_session(sessions, argv[2])) {
            std::fprintf(stderr, "ruk_keystrokes: no session %s\n", argv[2]);
            return 2;
        }
        return check(sessions, argv[2],
                     check_invariants ? RunMode::check_invariants : RunMode::check);
    }
    if (argc == 2 && argv[1] == DictionarySession) return run_lookups();
    if (argc == 2 && argv[1][0] != '-') {
        const KeystrokeSession* session = find_session(sessions, argv[1]);
        if (!session) {
            std::fprintf(stderr, "ruk_keystrokes: no session %s\n", argv[1]);
            return 2;
        }
        SessionRun run = run_session(*session, RunMode::count);
        std::printf("%s: %d keys counted\n", session->name.c_str(), run.counted);
        std::printf("catalog\t%s\n", run.catalog_made ? "made" : "not made");
        return 0;
    }
    std::fprintf(stderr,
                 "usage: ruk_keystrokes --list | SESSION | --check[-invariants] SESSION|all | "
                 "--document BYTES\n");
    return 2;
}
