// The recovery file written when the terminal goes away with unsaved text.
#include <gtest/gtest.h>

#include <filesystem>

#include "host_headless/session.h"
#include "host_terminal/recovery.h"
#include "support/workspace.h"

namespace ruk::term {
namespace {

namespace fs = std::filesystem;

// An editor that has opened MEMO.TXT holding `bytes`, waiting for a key.
struct Opened {
    explicit Opened(std::string_view bytes) {
        space.write("MEMO.TXT", bytes);
        session = std::make_unique<HeadlessSession>(space.root());
        session->run({"ruk", "MEMO.TXT"}, "");
    }
    test::Workspace space;
    std::unique_ptr<HeadlessSession> session;
};

TEST(Recovery, ChangedTextGoesBesideTheDocumentWithoutTheEndMarker) {
    const std::string text = "first line\r\n\x82\xA0\x82\xA2\r\nno line end";
    Opened opened(text);
    opened.session->editor.text.modified = true;
    bool failed = true;
    auto path = write_recovery_file(opened.session->editor, &failed);
    ASSERT_TRUE(path);
    EXPECT_FALSE(failed);
    EXPECT_EQ(*path, "MEMO.TXT.sav");
    EXPECT_EQ(opened.space.read("MEMO.TXT.sav"), text);
    EXPECT_EQ(opened.space.read("MEMO.TXT"), text) << "the document itself is untouched";
}

TEST(Recovery, UnchangedTextWritesNothing) {
    Opened opened("abc");
    EXPECT_FALSE(write_recovery_file(opened.session->editor));
    EXPECT_FALSE(fs::exists(opened.space.work() / "MEMO.TXT.sav"));
}

TEST(Recovery, FailedWriteIsReported) {
    Opened opened("abc");
    opened.session->editor.text.modified = true;
    // A directory where the recovery file would go makes the write fail.
    fs::create_directory(opened.space.work() / "MEMO.TXT.sav");
    bool failed = false;
    EXPECT_FALSE(write_recovery_file(opened.session->editor, &failed));
    EXPECT_TRUE(failed);
}

}  // namespace
}  // namespace ruk::term
