// The edit history on its own: how changes group into steps, what undo and
// redo hand back, the saved state and the budget.
#include "text/edit_history.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace ruk {
namespace {

// The span copies nothing, so the string has to outlive it. A literal argument makes a temporary
// std::string that lasts to the end of the full expression, long enough for the record() call it
// stands in.
std::span<const std::uint8_t> bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Copies the bytes out, so the result stays good whatever later calls do to the history the span
// came from.
std::string text(std::span<const std::uint8_t> v) {
    return {v.begin(), v.end()};
}

TextPlace place(int column) {
    return TextPlace{0, 0, static_cast<std::int16_t>(column)};
}

// One key of a session: its kind, the change it makes (if any) and the place
// the cursor ends at. `seal` stands for a command key before it.
struct Key {
    EditKind kind;
    int offset;
    std::string removed;
    std::string inserted;
    bool seal = false;
};

// A step as undo gives it back.
struct Step {
    int offset;
    std::string removed;
    std::string inserted;
    int before_column;
    int after_column;
};

// Runs the keys (the cursor before key i at column 10 * i, after it at
// 10 * i + 5), then undoes every step; the steps come back newest first.
std::vector<Step> steps_of(const std::vector<Key>& keys) {
    EditHistory history;
    int column = 0;
    for (const Key& key : keys) {
        if (key.seal) history.seal();
        history.begin_key(place(column));
        history.set_kind(key.kind);
        // The place given here, column + 1, is neither the key's start nor its end. No expected
        // step holds 1, 11 or 21, so a step that took its before or after from here would fail the
        // comparison.
        history.record(static_cast<std::uint16_t>(key.offset), bytes(key.removed),
                       bytes(key.inserted), place(column + 1));
        history.end_key(place(column + 5));
        column += 10;
    }
    std::vector<Step> steps;
    // undo() returns null when no step is left, which ends the loop. Each step is copied out
    // before the next undo.
    while (const HistoryStep* step = history.undo())
        steps.push_back({step->offset, text(step->removed), text(step->inserted),
                         step->before.column, step->after.column});
    return steps;
}

void expect_steps(const std::vector<Key>& keys, const std::vector<Step>& expected) {
    std::vector<Step> got = steps_of(keys);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "step " << i << " from the newest");
        EXPECT_EQ(got[i].offset, expected[i].offset);
        EXPECT_EQ(got[i].removed, expected[i].removed);
        EXPECT_EQ(got[i].inserted, expected[i].inserted);
        EXPECT_EQ(got[i].before_column, expected[i].before_column);
        EXPECT_EQ(got[i].after_column, expected[i].after_column);
    }
}

constexpr EditKind T = EditKind::typing, B = EditKind::backspace, D = EditKind::delete_forward,
                   S = EditKind::single;

TEST(EditHistory, GroupsChangesAsAWriterDoes) {
    struct Case {
        const char* name;
        std::vector<Key> keys;
        std::vector<Step> steps;  // newest first
    };
    // A merged step runs from the first key's start to the last key's end: keys at 0 to 5, 10 to
    // 15 and 20 to 25 give 0 and 25. Typing goes on where the last insertion ended (3, 4, 5) and
    // appends. Backspace offsets fall by the bytes removed (5, 3, 2), each removal going in front,
    // while Deletes stay at 4 and append. The Backspace literal is split because an e straight
    // after \xA0 would be read as another hex digit.
    const Case cases[] = {
        {"a run of typing is one step",
         {{T, 3, "", "a"}, {T, 4, "", "b"}, {T, 5, "", "\x82\xA0"}},
         {{3, "", "ab\x82\xA0", 0, 25}}},
        {"typing elsewhere starts a step",
         {{T, 3, "", "a"}, {T, 9, "", "b"}},
         {{9, "", "b", 10, 15}, {3, "", "a", 0, 5}}},
        {"a run of Backspaces is one step",
         {{B, 5, "e", ""}, {B, 3, "\x82\xA0", ""}, {B, 2, "c", ""}},
         {{2,
           "c\x82\xA0"
           "e",
           "", 0, 25}}},
        {"a run of Deletes is one step",
         {{D, 4, "x", ""}, {D, 4, "\r\n", ""}, {D, 4, "y", ""}},
         {{4, "x\r\ny", "", 0, 25}}},
        {"Backspace after typing starts a step",
         {{T, 0, "", "ab"}, {B, 1, "b", ""}, {B, 0, "a", ""}},
         {{0, "ab", "", 10, 25}, {0, "", "ab", 0, 5}}},
        {"Delete after Backspace starts a step",
         {{B, 4, "x", ""}, {D, 4, "y", ""}},
         {{4, "y", "", 10, 15}, {4, "x", "", 0, 5}}},
        {"a command key ends a run",
         {{T, 0, "", "a"}, {T, 1, "", "b", true}},
         {{1, "", "b", 10, 15}, {0, "", "a", 0, 5}}},
        {"each Enter, paste or commit is a step",
         {{S, 0, "", "\r\n"}, {S, 2, "", "\r\n"}, {S, 4, "", "\x88\x9F"}},
         {{4, "", "\x88\x9F", 20, 25}, {2, "", "\r\n", 10, 15}, {0, "", "\r\n", 0, 5}}},
        {"typing after a commit starts a step",
         {{S, 0, "", "\x88\x9F"}, {T, 2, "", "a"}},
         {{2, "", "a", 10, 15}, {0, "", "\x88\x9F", 0, 5}}},
        {"a cut keeps what it removed", {{S, 10, "line\r\n", ""}}, {{10, "line\r\n", "", 0, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expect_steps(c.keys, c.steps);
    }
}

TEST(EditHistory, TwoChangesInOneKeyAreTwoStepsThatMeet) {
    // A composition that commits a finished unit and then a conversion.
    EditHistory history;
    // The two steps meet at place(3), given with the second record: it ends the first step and
    // starts the second. The outer places, 2 and 4, are the key's own start and end.
    history.begin_key(place(2));
    history.record(2, {}, bytes("\x82\xA0"), place(2));
    history.record(4, {}, bytes("\x88\x9F"), place(3));
    history.end_key(place(4));
    const HistoryStep* second = history.undo();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->before, place(3));
    EXPECT_EQ(second->after, place(4));
    const HistoryStep* first = history.undo();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->before, place(2));
    EXPECT_EQ(first->after, place(3));
    EXPECT_EQ(history.undo(), nullptr);
}

TEST(EditHistory, RedoRepeatsAndANewEditDropsIt) {
    EditHistory history;
    for (int i = 0; i < 3; ++i) {
        history.begin_key(place(i));
        history.record(static_cast<std::uint16_t>(i * 2), {}, bytes("\r\n"), place(i));
        history.end_key(place(i + 1));
    }
    ASSERT_NE(history.undo(), nullptr);
    ASSERT_NE(history.undo(), nullptr);
    EXPECT_EQ(history.redo_steps(), 2u);
    // Two undos leave the step at offset 0 applied, so redo brings back the second step, offset 2
    // with its end at column 2, and the third goes on waiting to be redone.
    const HistoryStep* again = history.redo();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->offset, 2);
    EXPECT_EQ(again->after, place(2));

    // A change after an undo never extends the step before it.
    history.begin_key(place(2));
    history.set_kind(EditKind::typing);
    // Recording drops the waiting third step. Two applied steps and this one make 3, and the undos
    // below give back x first and then the CR LF at offset 2.
    history.record(4, {}, bytes("x"), place(2));
    history.end_key(place(3));
    EXPECT_EQ(history.redo_steps(), 0u);
    EXPECT_EQ(history.redo(), nullptr);
    EXPECT_EQ(history.undo_steps(), 3u);
    EXPECT_EQ(text(history.undo()->inserted), "x");
    EXPECT_EQ(history.undo()->offset, 2);
}

TEST(EditHistory, TheSavedStateFollowsUndoAndRedo) {
    EditHistory history;
    auto type = [&](int offset) {
        history.begin_key(place(offset));
        history.set_kind(EditKind::typing);
        history.record(static_cast<std::uint16_t>(offset), {}, bytes("a"), place(offset));
        history.end_key(place(offset + 1));
    };
    EXPECT_TRUE(history.at_saved()) << "the loaded text";
    type(0);
    EXPECT_FALSE(history.at_saved());
    history.undo();
    EXPECT_TRUE(history.at_saved());
    history.redo();
    EXPECT_FALSE(history.at_saved());

    history.mark_saved();
    EXPECT_TRUE(history.at_saved());
    type(1);  // no run across a save: undo comes back to the saved text
    EXPECT_EQ(history.undo_steps(), 2u);
    history.undo();
    EXPECT_TRUE(history.at_saved());
    // This second undo goes past the save to the loaded text, which stopped being the saved state
    // at mark_saved().
    history.undo();
    EXPECT_FALSE(history.at_saved());

    // The saved state was a step that a new edit has dropped.
    type(0);
    history.undo();
    EXPECT_FALSE(history.at_saved()) << "back at the loaded text, which is not the saved one";
    history.reset();
    EXPECT_TRUE(history.at_saved());
    EXPECT_EQ(history.undo(), nullptr);
}

TEST(EditHistory, TheBudgetDropsTheOldestStepsAndNeverAnEdit) {
    // Steps of 10 bytes cost 30 with their header: three fit in 100.
    EditHistory history(100);
    // Four steps would cost 120, over the 100 allowed, so from the fourth key on each new step
    // pushes out the oldest. Digits 7, 8 and 9 are left, costing 90.
    for (int i = 0; i < 10; ++i) {
        history.begin_key(place(i));
        history.record(static_cast<std::uint16_t>(i * 10), {},
                       bytes(std::string(10, static_cast<char>('0' + i))), place(i));
        history.end_key(place(i + 1));
        EXPECT_LE(history.used_bytes(), history.budget_bytes());
    }
    EXPECT_EQ(history.undo_steps(), 3u);
    // Undoing the three steps that are left goes back to the text as it was after digit 6, so the
    // loaded text can no longer be reached.
    EXPECT_FALSE(history.at_saved()) << "the loaded state has left the history";
    EXPECT_EQ(text(history.undo()->inserted), std::string(10, '9'));
    EXPECT_EQ(text(history.undo()->inserted), std::string(10, '8'));
    EXPECT_EQ(text(history.undo()->inserted), std::string(10, '7'));
    EXPECT_EQ(history.undo(), nullptr);

    // One step larger than the whole budget is still recorded, alone.
    history.begin_key(place(0));
    // The 300 bytes exceed the budget of 100 on their own. The three undone steps go as well,
    // since a new edit drops what waits for redo, which leaves a single step.
    history.record(0, bytes(std::string(300, 'r')), {}, place(0));
    history.end_key(place(0));
    EXPECT_EQ(history.undo_steps(), 1u);
    EXPECT_EQ(history.redo_steps(), 0u);
    EXPECT_EQ(history.undo()->removed.size(), 300u);
}

TEST(EditHistory, RunsKeepTheirBytesWhileOldStepsGiveTheirsBack) {
    // Runs of typing, Backspace and Delete, many times the budget over, so
    // that the store gives the dropped steps' bytes back again and again; the
    // steps kept are the newest that fit, each with its own bytes in order.
    struct Expected {
        std::string removed;
        std::string inserted;
    };
    // Oldest first, three entries to a run: the typed, the erased and the deleted step. Sixty runs
    // give 180 entries, the newest at the end.
    std::vector<Expected> made;
    EditHistory history(150);
    char next = 'a';
    auto key = [&](EditKind kind, int offset, std::string removed, std::string inserted) {
        history.begin_key(place(0));
        history.set_kind(kind);
        history.record(static_cast<std::uint16_t>(offset), bytes(removed), bytes(inserted),
                       place(0));
        history.end_key(place(0));
    };
    for (int run = 0; run < 60; ++run) {
        Expected typed, erased, deleted;
        for (int k = 0; k < 1 + run % 4; ++k) {
            const std::string c(1, next);
            next = next == 'z' ? 'a' : static_cast<char>(next + 1);
            key(EditKind::typing, 100 + k, "", c);
            typed.inserted += c;
        }
        history.seal();
        int at = 90;
        for (int k = 0; k < 1 + run % 3; ++k) {
            const std::string c(k % 2 == 0 ? 1u : 2u, static_cast<char>('A' + (run + k) % 26));
            // The offset falls by the bytes removed, so the run continues, and each removal goes
            // in front of the earlier ones. In run 2 the keys remove C at 89, DD at 87 and E at
            // 86, which makes EDDC.
            at -= static_cast<int>(c.size());
            key(EditKind::backspace, at, c, "");
            erased.removed = c + erased.removed;
        }
        history.seal();
        for (int k = 0; k < 2; ++k) {
            const std::string c(1, static_cast<char>('0' + (run + k) % 10));
            // Delete leaves the offset where it is, as the text after it moves up, so both keys
            // use 40 and their bytes append.
            key(EditKind::delete_forward, 40, c, "");
            deleted.removed += c;
        }
        history.seal();
        made.insert(made.end(), {typed, erased, deleted});
        EXPECT_LE(history.used_bytes(), history.budget_bytes());
    }
    std::size_t kept = 0;
    std::size_t cost = 0;
    // Counts from the newest step back and stops at the first that does not fit, since keeping a
    // smaller one beyond it would leave a gap. With a header of 20 bytes, run 59 costs 22 + 24 +
    // 24 = 70 and run 58 adds 22 + 23 + 23, for 138. The next step costs 22 and would make 160,
    // over 150, so six steps are kept.
    while (kept < made.size()) {
        const Expected& e = made[made.size() - 1 - kept];
        const std::size_t step_cost =
            EditHistory::StepHeaderBytes + e.removed.size() + e.inserted.size();
        if (cost + step_cost > history.budget_bytes()) break;
        cost += step_cost;
        ++kept;
    }
    ASSERT_EQ(history.undo_steps(), kept);
    EXPECT_EQ(history.used_bytes(), cost);
    for (std::size_t i = 0; i < kept; ++i) {
        SCOPED_TRACE(testing::Message() << "step " << i << " from the newest");
        const HistoryStep* step = history.undo();
        ASSERT_NE(step, nullptr);
        const Expected& e = made[made.size() - 1 - i];
        EXPECT_EQ(text(step->removed), e.removed);
        EXPECT_EQ(text(step->inserted), e.inserted);
    }
    // Redone, the steps hand back the same bytes.
    const HistoryStep* again = history.redo();
    ASSERT_NE(again, nullptr);
    // Every kept step has been undone, so the first redo gives the oldest of them, at made.size()
    // - kept: entry 174 of 180, the letters typed in run 58.
    EXPECT_EQ(text(again->inserted), made[made.size() - kept].inserted);
    EXPECT_EQ(text(again->removed), made[made.size() - kept].removed);
}

// A document and the history of its changes, as the editor keeps them.
struct Recorded {
    std::string document;
    EditHistory history;

    explicit Recorded(std::string start, std::size_t budget = EditHistory::DefaultBudgetBytes)
        : document(std::move(start)), history(budget) {}

    void change(std::size_t offset, std::size_t removed, const std::string& inserted) {
        history.record(static_cast<std::uint16_t>(offset), bytes(document.substr(offset, removed)),
                       bytes(inserted), place(0));
        document.replace(offset, removed, inserted);
    }
    void end_group() { history.end_group(bytes(document)); }
    // A step handed back by undo (inserted bytes out, removed in) or redo.
    void take_back(const HistoryStep& step) {
        document.replace(step.offset, step.inserted.size(), text(step.removed));
    }
    void do_again(const HistoryStep& step) {
        document.replace(step.offset, step.removed.size(), text(step.inserted));
    }
};

// The changes of a group (a replace command's deletions and insertions)
// are one step that covers them all and the text between them.
TEST(EditHistory, AGroupIsOneStep) {
    Recorded r("tanaka and tanaka met tanaka.");
    r.history.begin_key(place(0));
    r.change(0, 1, "X");  // a step before the group stays its own
    r.history.end_key(place(1));
    r.history.begin_key(place(2));
    r.history.begin_group();
    for (std::size_t at : {11u, 20u}) {
        r.change(at, 6, "");
        r.change(at, 0, "sato");
    }
    r.end_group();
    r.history.end_key(place(7));
    EXPECT_EQ(r.document, "Xanaka and sato met sato.");
    ASSERT_EQ(r.history.undo_steps(), 2u);

    const HistoryStep* step = r.history.undo();
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->offset, 11);
    EXPECT_EQ(text(step->removed), "tanaka met tanaka");
    EXPECT_EQ(text(step->inserted), "sato met sato");
    EXPECT_EQ(step->before.column, 2);
    EXPECT_EQ(step->after.column, 7);
    r.take_back(*step);
    EXPECT_EQ(r.document, "Xanaka and tanaka met tanaka.");
    step = r.history.redo();
    ASSERT_NE(step, nullptr);
    r.do_again(*step);
    EXPECT_EQ(r.document, "Xanaka and sato met sato.");
    EXPECT_EQ(r.history.redo(), nullptr);
}

// Changes in any order, overlapping or apart, come back as one step that
// takes the text back to where the group began.
TEST(EditHistory, AGroupOfChangesInAnyOrder) {
    std::mt19937 random(30);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        std::string start;
        for (int i = 0; i < 40; ++i) start += static_cast<char>('a' + random() % 26);
        Recorded r(start);
        r.history.begin_key(place(0));
        r.history.begin_group();
        const int changes = 1 + static_cast<int>(random() % 8);
        for (int k = 0; k < changes; ++k) {
            const std::size_t offset = random() % (r.document.size() + 1);
            const std::size_t removed = random() % (r.document.size() - offset + 1) % 5;
            r.change(offset, removed, std::string(random() % 4, static_cast<char>('A' + k)));
        }
        r.end_group();
        r.history.end_key(place(1));
        const std::string changed = r.document;
        EXPECT_LE(r.history.undo_steps(), 1u);
        if (const HistoryStep* step = r.history.undo()) r.take_back(*step);
        EXPECT_EQ(r.document, start);
        if (const HistoryStep* step = r.history.redo()) r.do_again(*step);
        EXPECT_EQ(r.document, changed);
    }
}

// A group larger than the budget is kept whole, the older steps dropped.
TEST(EditHistory, AGroupIsNeverCutByTheBudget) {
    Recorded r(std::string(400, 'a'), 300);
    r.history.begin_key(place(0));
    r.change(0, 1, "b");
    r.history.end_key(place(0));
    r.history.begin_key(place(0));
    r.history.begin_group();
    for (std::size_t at = 1; at < 400; at += 2) {
        r.change(at, 1, "");
        r.change(at, 0, "c");
    }
    r.end_group();
    r.history.end_key(place(0));
    EXPECT_EQ(r.history.undo_steps(), 1u);
    const HistoryStep* step = r.history.undo();
    ASSERT_NE(step, nullptr);
    r.take_back(*step);
    EXPECT_EQ(r.document, "b" + std::string(399, 'a'));
}

}  // namespace
}  // namespace ruk
