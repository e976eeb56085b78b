#include "platform/dos_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/temp_dir.h"

namespace ruk {
namespace {

namespace fs = std::filesystem;

TEST(DosFiles, MapsDrivesAndSeparators) {
    DosFiles files("/data/share/ruk");
    EXPECT_EQ(*files.map("c:\\font\\font.16"), fs::path("/data/share/ruk/font/font.16"));
    EXPECT_EQ(*files.map("C:/dic/jisyo.dic"), fs::path("/data/share/ruk/dic/jisyo.dic"));
    EXPECT_EQ(*files.map("C:MEMO.TXT"), fs::path("/data/share/ruk/MEMO.TXT"));
    EXPECT_EQ(*files.map("DOCS\\MEMO.TXT"), fs::path("DOCS/MEMO.TXT"));
    EXPECT_EQ(*files.map("MEMO.TXT"), fs::path("MEMO.TXT"));
    EXPECT_FALSE(files.map("a:\\font\\font.16"));
    EXPECT_FALSE(files.map("D:MEMO.TXT"));
    EXPECT_EQ(DosFiles::data_root_for_executable("/opt/x/bin/ruk"), fs::path("/opt/x/share/ruk"));
}

TEST(DosFiles, ExistenceAndReadability) {
    test::TempDir dir;
    dir.write("DOC/A.TXT", "abc");
    DosFiles files(dir.path());
    EXPECT_TRUE(files.exists("c:\\DOC\\A.TXT"));
    EXPECT_TRUE(files.can_open_for_reading("c:\\DOC\\A.TXT"));
    EXPECT_TRUE(files.exists("c:\\DOC"));
    EXPECT_FALSE(files.can_open_for_reading("c:\\DOC")) << "a directory is never a readable file";
    EXPECT_FALSE(files.exists("c:\\NOPE\\A.TXT"));
    EXPECT_FALSE(files.exists("b:\\DOC\\A.TXT"));
    EXPECT_EQ(files.open("c:\\DOC", "rb"), nullptr);
}

TEST(DosFiles, ReplaceKeepsTheOldFileWhenTheDirectoryIsNotWritable) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
    test::TempDir dir;
    dir.write("RO/A.TXT", "old");
    DosFiles files(dir.path());
    chmod((dir.path() / "RO").c_str(), 0555);
    const std::uint8_t bytes[] = {'n', 'e', 'w'};
    EXPECT_EQ(files.replace_file("c:\\RO\\A.TXT", bytes), ReplaceResult::open_failed);
    chmod((dir.path() / "RO").c_str(), 0755);
    EXPECT_EQ(dir.read("RO/A.TXT"), "old");
}

TEST(DosFiles, ReplaceWritesWholeAndLeavesNoTemporaryFile) {
    test::TempDir dir;
    dir.write("A.TXT", "old contents");
    chmod((dir.path() / "A.TXT").c_str(), 0640);
    DosFiles files(dir.path());
    const std::uint8_t bytes[] = {'n', 'e', 'w', 0x0D, 0x0A, 0x1A};
    ASSERT_EQ(files.replace_file("c:A.TXT", bytes), ReplaceResult::ok);
    EXPECT_EQ(dir.read("A.TXT"), std::string("new\r\n\x1A"));
    struct stat st {};
    stat((dir.path() / "A.TXT").c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    int entries = 0;
    for ([[maybe_unused]] auto& entry : fs::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 1);
}

}  // namespace
}  // namespace ruk
