// Another program keeps jisyo.dic locked. Learning waits for it in the host's
// pauses, says so on the status row after about a second and gives the word
// up after a few seconds, the conversion going on; a lock given back in time
// is taken and the word learned. A search waits for an exclusive lock in the
// same way, then reads all the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host_common/sjis_utf8.h"
#include "host_headless/session.h"
#include "input/dictionary_lock.h"
#include "support/lock_holder.h"
#include "support/test_paths.h"
#include "support/workspace.h"

namespace ruk {
namespace {

const std::string Busy = "辞書が他で使用中です";
const std::string NotLearned = "【辞書が他で使用中のため学習されませんでした】";

TEST(DictionaryLock, AnotherProgramsLockIsWaitedForAWhile) {
    RUK_REQUIRE_FONT();
    using Kind = test::LockHolder::Kind;
    struct Case {
        const char* what;
        Kind kind;
        long release_at_ms;  // of pauses; -1: held to the end
        bool learned;
        long paused_ms;  // in all
    };
    const Case cases[] = {
        {"a shared lock: learning waits, then gives the word up", Kind::shared, -1, false,
         LockGiveUpMs},
        {"a shared lock given back in time: the word is learned", Kind::shared, 1500, true, 1500},
        {"an exclusive lock: the search waits too, then reads, and learning gives up at once",
         Kind::exclusive, -1, false, LockGiveUpMs},
        {"an exclusive lock given back in time: the search reads, the word is learned",
         Kind::exclusive, 1500, true, 1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Workspace space;
        const auto dic = space.root() / "dic" / "jisyo.dic";
        const std::string before = space.read(dic);
        test::LockHolder holder(dic, c.kind);
        ASSERT_TRUE(holder.held());
        HeadlessSession session(space.root());
        test::WaitLog log;
        log.attach(session);
        long first_busy_ms = -1;
        session.platform.on_pause = [&](HeadlessPlatform& platform) {
            if (first_busy_ms < 0 && session.row_text(StatusRow) == Busy)
                first_busy_ms = platform.paused_ms();
            if (platform.paused_ms() == c.release_at_ms) holder.release();
        };
        const SessionResult result = session.run({"ruk", "A.TXT"}, "kanji Space Space Enter F3 n");
        EXPECT_EQ(result.status, std::optional<int>(0));
        EXPECT_EQ(session.platform.paused_ms(), c.paused_ms);
        EXPECT_EQ(first_busy_ms, c.paused_ms > LockNoticeMs ? LockNoticeMs + LockStepMs : -1)
            << "the notice about a second into the wait";
        const std::string after = space.read(dic);
        const std::size_t line = before.find(utf8_to_sjis("かんじ /漢字/感じ/"));
        ASSERT_NE(line, std::string::npos);
        EXPECT_EQ(after.substr(line, 20).find(utf8_to_sjis("かんじ /感じ/漢字/")) == 0, c.learned);
        EXPECT_EQ(after.size(), before.size());
        const bool told =
            std::find(log.status.begin(), log.status.end(), NotLearned) != log.status.end();
        EXPECT_EQ(told, !c.learned);
        // The conversion went on: 感じ was committed all the same.
        const TextModel& text = session.editor.text;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(text.bytes()),
                              static_cast<std::size_t>(text.document_length())),
                  utf8_to_sjis("感じ"));
    }
}

// Once a wait has given up, the next ones give up at their first try while
// the lock stays, and wait again once a lock has been had.
TEST(DictionaryLock, AfterAWaitGaveUpTheNextGivesUpAtOnceUntilALockIsHad) {
    test::Workspace space;
    const auto dic = space.root() / "dic" / "jisyo.dic";
    std::FILE* file = std::fopen(dic.c_str(), "rb+");
    ASSERT_NE(file, nullptr);
    HeadlessSession session(space.root());
    const LockWait wait{&session.platform, nullptr};
    const auto waited_ms = [&] {
        const long before = session.platform.paused_ms();
        FileLock lock(file, FileLock::Kind::exclusive, FileLock::Wait::not_at_all);
        const bool had = wait_for_lock(lock, wait);
        return std::pair(had, session.platform.paused_ms() - before);
    };
    {
        test::LockHolder holder(dic, test::LockHolder::Kind::shared);
        ASSERT_TRUE(holder.held());
        EXPECT_EQ(waited_ms(), std::pair(false, long{LockGiveUpMs}));
        EXPECT_EQ(waited_ms(), std::pair(false, 0L)) << "given up at once";
    }
    EXPECT_EQ(waited_ms(), std::pair(true, 0L));
    test::LockHolder again(dic, test::LockHolder::Kind::shared);
    ASSERT_TRUE(again.held());
    EXPECT_EQ(waited_ms(), std::pair(false, long{LockGiveUpMs})) << "a whole wait again";
    std::fclose(file);
}

// A word converted on the search prompt and given up is told there, before
// the prompt's line takes the status row back, and not after a later
// composition of the text as if that one had not been learned.
TEST(DictionaryLock, AWordGivenUpOnThePromptIsToldThere) {
    RUK_REQUIRE_FONT();
    test::Workspace space;
    test::LockHolder holder(space.root() / "dic" / "jisyo.dic", test::LockHolder::Kind::shared);
    ASSERT_TRUE(holder.held());
    HeadlessSession session(space.root());
    test::WaitLog log;
    log.attach(session);
    // C-f: the prompt; 感じ committed there (not learned), the told message
    // ended by x, the search made; then か typed into the text.
    const SessionResult result =
        session.run({"ruk", "A.TXT"}, "C-f kanji Space Space Enter x Enter ka Enter F3 n");
    EXPECT_EQ(result.status, std::optional<int>(0));
    const auto told = std::find(log.status.begin(), log.status.end(), NotLearned + "(Press a key)");
    ASSERT_NE(told, log.status.end()) << "told on the prompt";
    EXPECT_EQ(std::count(told, log.status.end(), NotLearned), 0) << "and not again later";
    const TextModel& text = session.editor.text;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(text.bytes()),
                          static_cast<std::size_t>(text.document_length())),
              utf8_to_sjis("か"));
}

}  // namespace
}  // namespace ruk
