// The recovery file written when the terminal goes away with unsaved text.
#include <gtest/gtest.h>

#include <filesystem>

#include "host_headless/session.h"
#include "host_terminal/recovery.h"
#include "support/temp_dir.h"

namespace ruk::term {
namespace {

namespace fs = std::filesystem;

struct Opened {
    ~Opened() { fs::current_path(previous); }
    fs::path previous = fs::current_path();
    test::TempDir dir;
    std::unique_ptr<HeadlessSession> session;
};

// An editor that has opened `document` with `bytes` from a fresh directory.
std::unique_ptr<Opened> open_document(const std::string& document, std::string_view bytes) {
    auto opened = std::make_unique<Opened>();
    opened->dir.write("share/font/font.16", std::string(320, '\0'));
    opened->dir.write("work/" + document, bytes);
    fs::current_path(opened->dir.path() / "work");
    opened->session = std::make_unique<HeadlessSession>(opened->dir.path() / "share");
    opened->session->run({"ruk", document}, "");
    return opened;
}

TEST(Recovery, ChangedTextGoesBesideTheDocumentWithoutTheEndMarker) {
    const std::string text = "first line\r\n\x82\xA0\x82\xA2\r\nno line end";
    auto opened = open_document("MEMO.TXT", text);
    opened->session->editor.flags.modified = true;
    bool failed = true;
    auto path = write_recovery_file(opened->session->editor, &failed);
    ASSERT_TRUE(path);
    EXPECT_FALSE(failed);
    EXPECT_EQ(*path, "MEMO.TXT.sav");
    EXPECT_EQ(opened->dir.read("work/MEMO.TXT.sav"), text);
    EXPECT_EQ(opened->dir.read("work/MEMO.TXT"), text) << "the document itself is untouched";
}

TEST(Recovery, UnchangedTextWritesNothing) {
    auto opened = open_document("MEMO.TXT", "abc");
    EXPECT_FALSE(write_recovery_file(opened->session->editor));
    EXPECT_FALSE(fs::exists(opened->dir.path() / "work" / "MEMO.TXT.sav"));
}

TEST(Recovery, FailedWriteIsReported) {
    auto opened = open_document("MEMO.TXT", "abc");
    opened->session->editor.flags.modified = true;
    // A directory where the recovery file would go makes the write fail.
    fs::create_directory(opened->dir.path() / "work" / "MEMO.TXT.sav");
    bool failed = false;
    EXPECT_FALSE(write_recovery_file(opened->session->editor, &failed));
    EXPECT_TRUE(failed);
}

}  // namespace
}  // namespace ruk::term
