// Long random editing sessions: tens of thousands of keys on documents with
// two-byte characters, TABs, lone CR and LF and full lines, with the
// invariant checker after every key and the text compared, byte for byte,
// with what a small model of the same edits predicts. Sessions with undo and
// redo mixed in also end by undoing every step back to the loaded text and
// doing them all again. Each case has a fixed seed, so a failure replays.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/invariant_checker.h"
#include "app/key_bindings.h"
#include "host_common/screen_reader.h"
#include "host_headless/session.h"
#include "support/alike_cells.h"
#include "support/test_paths.h"
#include "support/workspace.h"

namespace ruk {
namespace {

bool lead(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// The model: the document's bytes and the rules of the edits, written
// independently of the editor's code so that the two can disagree.
struct Model {
    std::string text;
    std::string clip;
    bool modified = false;

    // Byte length of the character at i: a lead byte and the byte after it
    // (unless that is past the document), CR LF, or one byte.
    std::size_t char_size(std::size_t i) const {
        if (lead(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) return 2;
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') return 2;
        return 1;
    }
    std::size_t char_before(std::size_t offset) const {
        std::size_t i = 0, previous = 0;
        while (i < offset) {
            previous = i;
            i += char_size(i);
        }
        return previous;
    }

    // Starts of the display lines: 624 pixels a row, 16 a two-byte character,
    // 8 a single byte, TAB stops every 64 that must lie below 608, CR (with
    // its LF) ending a line. The end marker is part of the last line.
    std::vector<std::size_t> line_starts() const {
        const std::string t = text + "\r\n";
        std::vector<std::size_t> starts{0};
        std::size_t p = 0;
        for (;;) {
            int x = 0;
            while (x < 624 && p < t.size()) {
                auto c = static_cast<unsigned char>(t[p]);
                if (lead(c) && p + 1 < text.size()) {
                    if (x + 16 > 624) break;
                    x += 16;
                    p += 2;
                } else if (c == '\r') {
                    p += (p + 1 < t.size() && t[p + 1] == '\n') ? 2 : 1;
                    break;
                } else if (c == '\t') {
                    int stop = (x / 64 + 1) * 64;
                    if (stop >= 608) break;
                    x = stop;
                    p += 1;
                } else {
                    if (x + 8 >= 624) break;
                    x += 8;
                    p += 1;
                }
            }
            if (p >= t.size()) return starts;
            starts.push_back(p);
        }
    }

    // Returns whether the insertion fits.
    bool insert(std::size_t offset, const std::string& s) {
        if (text.size() + s.size() > 16000) return false;
        text.insert(offset, s);
        modified = true;
        return true;
    }

    // The display line that Ctrl+C and Ctrl+D take with the cursor on `line`.
    std::pair<std::size_t, std::size_t> clip_range(std::size_t line) const {
        std::vector<std::size_t> starts = line_starts();
        std::size_t a = line + 1 < starts.size() ? starts[line + 1] : text.size();
        if (a == 0) return {0, 0};
        std::size_t before = char_before(a);
        std::size_t b = 0;
        for (std::size_t s : starts)
            if (s <= before) b = s;
        return {b, a};
    }
};

// The model's undo history: each change with the cursor offset and the view
// the editor showed before the step's first key and after its last. Runs of
// typing, Backspace and Delete are one step while nothing else comes between
// and each change meets the last.
struct ModelHistory {
    struct Step {
        char kind;  // 't' typing, 'b' Backspace, 'd' Delete, 's' a step of its own
        std::size_t offset;
        std::string removed, inserted;
        std::size_t cursor_before, cursor_after;
        int top_before, top_after;
    };
    std::vector<Step> steps;
    std::size_t position = 0;
    std::optional<std::size_t> saved = 0;
    bool open = false;

    void record(char kind, std::size_t offset, const std::string& removed,
                const std::string& inserted, std::size_t cursor_before, int top_before) {
        steps.resize(position);
        if (saved && *saved > position) saved.reset();
        if (open && !steps.empty() && steps.back().kind == kind && saved != position) {
            Step& last = steps.back();
            if (kind == 't' && offset == last.offset + last.inserted.size()) {
                last.inserted += inserted;
                return;
            }
            if (kind == 'b' && offset + removed.size() == last.offset) {
                last.removed = removed + last.removed;
                last.offset = offset;
                return;
            }
            if (kind == 'd' && offset == last.offset) {
                last.removed += removed;
                return;
            }
        }
        steps.push_back({kind, offset, removed, inserted, cursor_before, 0, top_before, 0});
        position = steps.size();
        open = kind != 's';
    }
};

struct Key {
    KeyEvent event;
    std::string name;
};

// A key chosen at random; no inserting keys once the text nears the table's
// 1,025 display lines, whose last line behaves differently.
Key random_key(std::mt19937& rng, bool may_insert, bool with_history) {
    int roll = static_cast<int>(rng() % 1000);
    auto pick = [&](const char* const* names, std::size_t n) {
        std::string name = names[rng() % n];
        return Key{*key_named(name), name};
    };
    static const char* const moves[] = {"Left", "Right", "Up",  "Down", "PgUp",
                                        "PgDn", "Home",  "End", "C-t",  "C-e"};
    if (!may_insert && roll < 560) roll = 560 + roll % 440;
    if (roll < 300) {
        auto c = static_cast<std::uint8_t>(0x20 + rng() % 95);
        return {key_for_char(c), std::string(1, static_cast<char>(c))};
    }
    if (roll < 340) {  // bytes no US key types: katakana, 0x80, 0xFD..0xFF, lead bytes, controls
        static const std::uint8_t odd[] = {0xA1, 0xB1, 0xDF, 0x80, 0xFD, 0xFF,
                                           0x82, 0xE0, 0x00, 0x1B, 0x01, 0x7F};
        std::uint8_t c = odd[rng() % std::size(odd)];
        return {KeyEvent{c, 0}, "byte " + std::to_string(c)};
    }
    if (roll < 400) return {keys::Enter, "Enter"};
    if (roll < 450) return {keys::Tab, "Tab"};
    if (roll < 530) return {ctrl_key('v'), "C-v"};
    if (roll < 560) return {ctrl_key('c'), "C-c"};
    if (roll < 700) return {keys::Backspace, "BS"};
    if (roll < 730) return {ctrl_key('d'), "C-d"};
    if (roll < 733) return {keys::F2, "F2"};
    if (with_history && roll >= 930) {
        if (roll < 960) return {keys::Delete, "Del"};
        if (roll < 985) return {ctrl_key('z'), "C-z"};
        return {ctrl_key('y'), "C-y"};
    }
    return pick(moves, std::size(moves));
}

struct Stop {
    std::string why;
};

std::string escaped(const std::string& s) {
    std::ostringstream out;
    for (char ch : s) {
        auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c < 0x7F)
            out << c;
        else
            out << "\\x" << std::hex << int(c) << std::dec;
    }
    return out.str();
}

// Runs `count` random keys on `document` with kana input off and checks every
// one. With `with_history` the keys include Delete, undo and redo, and the
// session ends by undoing every step and redoing them all. `on_wait`, when
// given, looks at the screen at every wait for a key.
void run_session(const std::string& document, unsigned seed, int count, bool with_history = false,
                 const std::function<void(HeadlessPlatform&)>& on_wait = nullptr) {
    test::Workspace space;
    if (!document.empty()) space.write("A.TXT", document);
    HeadlessSession session(space.root());
    session.platform.on_wait = on_wait;
    Editor& editor = session.editor;
    InvariantChecker checker;
    Model model{document, "", false};
    ModelHistory history;
    std::string final_text;  // when the random keys are done
    bool undone_to_start = false;
    std::mt19937 rng(seed);

    std::vector<Key> pushed{{keys::F10, "F10"}};
    session.platform.push_keys({keys::F10});
    int pushed_count = 0;
    bool may_insert = true;
    auto top_up = [&] {
        while (static_cast<int>(session.platform.keys_left()) < 3 && pushed_count < count) {
            // Measuring the whole model is slow; the line count moves little.
            if (pushed_count % 32 == 0) may_insert = model.line_starts().size() < 990;
            Key key = random_key(rng, may_insert, with_history);
            pushed.push_back(key);
            session.platform.push_keys({key.event});
            ++pushed_count;
            if (key.name == "F2") {  // answered at once
                pushed.push_back({key_for_char('y'), "answer y"});
                session.platform.push_keys({key_for_char('y')});
            }
        }
    };
    // Once the random keys are done: Ctrl+Z until nothing is left to undo,
    // then Ctrl+Y until nothing is left to redo, one key at a time.
    auto take_back_and_redo = [&] {
        if (!with_history || pushed_count < count || session.platform.keys_left() > 0) return;
        if (final_text.empty() && !undone_to_start) final_text = model.text + "!";
        Key key{};
        if (!undone_to_start && history.position > 0)
            key = {ctrl_key('z'), "final C-z"};
        else if (history.position < history.steps.size())
            key = {ctrl_key('y'), "final C-y"};
        else
            return;
        pushed.push_back(key);
        session.platform.push_keys({key.event});
    };
    top_up();

    std::size_t done = 0;  // keys consumed so far
    std::size_t offset = 0, line = 0;
    int top = 0;
    editor.after_key = [&](Editor& e) {
        std::size_t now = static_cast<std::size_t>(session.platform.keys_read());
        const Key& key = pushed[done];
        std::ostringstream where;
        {
            std::size_t from = offset > 40 ? offset - 40 : 0;
            where << "seed " << seed << ", key " << done << " (" << key.name << ") at " << offset
                  << " on line " << line << ", after \""
                  << escaped(model.text.substr(from, offset - from)) << "\" and before \""
                  << escaped(model.text.substr(offset, 40)) << "\"";
        }
        std::size_t consumed = 1;
        std::optional<std::size_t> cursor;  // where an edit leaves the cursor
        std::optional<int> view_top;        // where undo and redo leave the view
        const std::size_t key_offset = offset;
        bool recorded = false;
        auto record = [&](char kind, std::size_t at, const std::string& removed,
                          const std::string& inserted) {
            history.record(kind, at, removed, inserted, key_offset, top);
            recorded = true;
        };
        auto typed = [&](const std::string& s, char kind) {
            if (model.insert(offset, s)) {
                record(kind, offset, "", s);
                cursor = offset + s.size();
            } else {
                consumed = 2;  // the limit message waits for a key
            }
        };
        auto erase = [&](char kind, std::size_t at, std::size_t n) {
            const std::string removed = model.text.substr(at, n);
            model.text.erase(at, n);
            model.modified = true;
            record(kind, at, removed, "");
        };
        std::optional<Command> command = find_binding(key.event);
        const std::uint8_t c = key.event.ascii;
        if (command && *command != Command::delete_char) history.open = false;
        if (!command) {
            if (c == 0x09) {
                typed("\t", 't');
            } else if (c == 0x0D) {
                typed("\r\n", 's');
            } else if (c == 0x08) {
                if (offset != 0) {
                    std::size_t start = model.char_before(offset);
                    erase('b', start, offset - start);
                    cursor = start;
                }
            } else if (c >= 0x20 && !lead(c)) {
                typed(std::string(1, static_cast<char>(c)), 't');
            }
        } else if (*command == Command::copy_line || *command == Command::cut_line) {
            auto [b, a] = model.clip_range(line);
            model.clip = model.text.substr(b, a - b);
            if (*command == Command::cut_line && a != b) erase('s', b, a - b);
            cursor = b;
        } else if (*command == Command::paste_line) {
            if (!model.clip.empty()) {
                offset = model.line_starts()[line];
                typed(model.clip, 's');
                if (!cursor) cursor = offset;
            }
        } else if (*command == Command::delete_char) {
            if (offset < model.text.size()) erase('d', offset, model.char_size(offset));
            cursor = offset;
        } else if (*command == Command::undo || *command == Command::redo) {
            const bool undo = *command == Command::undo;
            if (undo ? history.position > 0 : history.position < history.steps.size()) {
                const ModelHistory::Step& step =
                    history.steps[undo ? --history.position : history.position++];
                const std::string& out = undo ? step.inserted : step.removed;
                model.text.replace(step.offset, out.size(), undo ? step.removed : step.inserted);
                model.modified = history.saved != history.position;
                cursor = undo ? step.cursor_before : step.cursor_after;
                view_top = undo ? step.top_before : step.top_after;
            }
        } else if (*command == Command::save) {
            consumed = 2;
            model.modified = false;
            history.saved = history.position;
        }
        if (now != done + consumed)
            throw Stop{where.str() + ": " + std::to_string(now - done) + " keys read"};
        done = now;

        std::string fault = checker.check(e);
        if (!fault.empty()) throw Stop{where.str() + ": " + fault};
        const TextModel& t = e.text;
        std::string actual(reinterpret_cast<const char*>(t.bytes()),
                           static_cast<std::size_t>(t.document_length()));
        if (actual != model.text) {
            std::size_t i = 0;
            while (i < actual.size() && i < model.text.size() && actual[i] == model.text[i]) ++i;
            std::size_t from = i > 20 ? i - 20 : 0;
            throw Stop{where.str() + ": the text differs from " + std::to_string(i) + ": \"" +
                       escaped(actual.substr(from, 60)) + "\", not \"" +
                       escaped(model.text.substr(from, 60)) + "\""};
        }
        if (e.text.modified != model.modified) throw Stop{where.str() + ": ModifiedFlag differs"};
        std::string clip(reinterpret_cast<const char*>(e.clipboard.clip_text),
                         e.clipboard.clip_length);
        if (clip != model.clip)
            throw Stop{where.str() + ": the clipboard holds \"" + escaped(clip) + "\""};
        if (cursor && t.cursor.offset != *cursor)
            throw Stop{where.str() + ": cursor at " + std::to_string(t.cursor.offset) + ", not " +
                       std::to_string(*cursor)};
        if (view_top && t.view.top_line != *view_top)
            throw Stop{where.str() + ": view from line " + std::to_string(t.view.top_line) +
                       ", not " + std::to_string(*view_top)};
        if (recorded) {
            history.steps.back().cursor_after = t.cursor.offset;
            history.steps.back().top_after = t.view.top_line;
        }
        // The sessions with undo stay within the history's budget.
        if (with_history &&
            e.text.history.undo_steps() + e.text.history.redo_steps() != history.steps.size())
            throw Stop{where.str() + ": the editor keeps " +
                       std::to_string(e.text.history.undo_steps() + e.text.history.redo_steps()) +
                       " steps, not " + std::to_string(history.steps.size()) +
                       (e.text.history.used_bytes() > e.text.history.budget_bytes() / 2
                            ? " (a session past the budget?)"
                            : "")};
        if (!final_text.empty() && !undone_to_start && history.position == 0) {
            undone_to_start = true;
            if (actual != document)
                throw Stop{where.str() + ": undone to the start, the text is not the loaded one"};
        }
        if (command == Command::save && space.read("A.TXT") != model.text)
            throw Stop{where.str() + ": the saved file differs"};
        offset = t.cursor.offset;
        line = static_cast<std::size_t>(t.cursor.line);
        top = t.view.top_line;
        top_up();
        take_back_and_redo();
    };
    try {
        SessionResult result = session.run({"ruk", "A.TXT"}, std::vector<KeyEvent>{});
        EXPECT_TRUE(result.script_exhausted);
        EXPECT_EQ(static_cast<int>(done), static_cast<int>(pushed.size()));
        if (with_history) {
            EXPECT_GT(history.steps.size(), 1000u) << "steps undone and redone at the end";
            EXPECT_TRUE(undone_to_start);
            EXPECT_EQ(model.text + "!", final_text) << "redone to the end";
        }
    } catch (const Stop& stop) {
        FAIL() << stop.why;
    }
}

// Documents built from pieces that meet the layout's edges.
std::string random_document(std::mt19937& rng, std::size_t bytes) {
    static const char* const pieces[] = {
        "abc",      "The quick brown fox",
        " ",        "\t",
        "\r\n",     "\r\n",
        "\r",       "\n",
        "\x82\xA0", "\x88\x9F",
        "\x81\x40", "\x9F\xFC",
        "\xE0\x40", "\xFC\x4B",
        "\xB1\xB2", "x\ty",
    };
    std::string s;
    while (s.size() < bytes) {
        int roll = static_cast<int>(rng() % 100);
        if (roll < 4) {
            s += std::string(77, 'f') + "\r\n";  // a full row of single bytes
        } else if (roll < 8) {
            for (int i = 0; i < 39; ++i) s += "\x8A\xBF";  // a row of two-byte characters to 632
        } else if (roll < 10) {
            s += std::string(71, 'g') + "\tT";  // a TAB just before the edge
        } else if (roll < 12) {
            s += std::string(200 + rng() % 200, 'w');  // a long logical line
        } else if (roll < 13) {
            s += '\0';
        } else {
            s += pieces[rng() % std::size(pieces)];
        }
    }
    s.resize(bytes);
    return s;
}

TEST(RandomSession, MixedDocument) {
    std::mt19937 rng(1);
    run_session(random_document(rng, 3000), 101, 10000);
}

TEST(RandomSession, NearlyFullDocument) {
    std::mt19937 rng(2);
    run_session(random_document(rng, 15900), 202, 8000);
}

TEST(RandomSession, UndoAndRedoOnAMixedDocument) {
    std::mt19937 rng(5);
    run_session(random_document(rng, 3000), 505, 3000, true);
}

TEST(RandomSession, UndoAndRedoOnANearlyFullDocument) {
    std::mt19937 rng(6);
    run_session(random_document(rng, 15900), 606, 3000, true);
}

// The terminal host reads the screen with the adapter's record of drawn
// cells: at every wait of a random session on a text with look-alike
// characters (every group of glyphs font.16 draws alike), its re-reader reads
// what one reading the pixels alone reads but in cells that draw alike, and
// what a whole read with the record reads.
TEST(RandomSession, TheRecordOfDrawnCellsChangesOnlyCellsThatDrawAlike) {
    RUK_REQUIRE_FONT();
    std::mt19937 rng(7);
    std::string document =
        "\x82\x60\x83\x9F\x84\x40\x81\x8B\x81\x4B\x81\x9B\x81\x5A\x81\x5C\x84\x9F"
        "\x81\x62\x84\xA0\x82\x8F\x84\x80\x83\xA1\x84\x43\r\n";
    document += document + random_document(rng, 2500);
    FontGlyphs glyphs(test::data_root() / "font" / "font.16");
    const ScreenReader drawn_reader(&glyphs);
    const ScreenReader pixel_reader(shared_font_glyphs(test::data_root()));
    ScreenRereader with_record(drawn_reader);
    ScreenRereader from_pixels(pixel_reader);
    int waits = 0, unlike = 0, alike = 0, not_whole = 0;
    run_session(document, 707, 4000, false, [&](HeadlessPlatform& host) {
        Adapter& adapter = host.adapter();
        const ScreenChanges changes = adapter.take_changes();
        const ScreenSnapshot& read =
            with_record.read(adapter.memory(), adapter.bar(), changes, &adapter.drawn_cells());
        const ScreenSnapshot& pixels = from_pixels.read(adapter.memory(), adapter.bar(), changes);
        for (int row = 0; row < ScreenRows; ++row) {
            const auto r = static_cast<std::size_t>(row);
            const std::string why = test::unlike_cells(read.rows[r], pixels.rows[r], glyphs,
                                                       test::bar_byte_of(read, row));
            if (!why.empty() && unlike++ < 5)
                ADD_FAILURE() << "wait " << waits << ", row " << row << ": " << why;
            alike += test::differing_cells(read.rows[r], pixels.rows[r]);
        }
        // A whole read costs more than the key: every 25th wait.
        if (waits++ % 25 == 0 &&
            !(read.rows ==
              drawn_reader.read(adapter.memory(), adapter.bar(), &adapter.drawn_cells()).rows))
            ++not_whole;
    });
    EXPECT_EQ(unlike, 0);
    EXPECT_EQ(not_whole, 0);
    EXPECT_GT(waits, 4000);
    EXPECT_GT(alike, 0) << "cells in which the reads differ";
    EXPECT_FALSE(glyphs.catalog_made());
}

TEST(RandomSession, EmptyDocument) {
    run_session("", 303, 8000);
}

TEST(RandomSession, FullRowsAndALoneLeadByteAtTheEnd) {
    std::string document;
    for (int i = 0; i < 20; ++i)
        document += std::string(77, 'a') + "\r\n" + std::string(39 * 2, '\x82') + "\t\r\n";
    document += "\x81";
    run_session(document, 404, 8000);
}

}  // namespace
}  // namespace ruk
