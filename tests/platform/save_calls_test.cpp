// The order of a save's system calls, watched through the FileCalls seam: the
// new bytes are synced before they take the document's name, and an in-place
// save keeps the old bytes on disk before it changes any.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "platform/file_calls.h"
#include "support/temp_dir.h"

namespace ruk {
namespace {

namespace fs = std::filesystem;

// The system's calls, each written down first: "write FD", "sync FD",
// "truncate FD", "rename FROM TO", "unlink NAME" (file names only). The write
// numbered `fail_write` (from 1) takes half of its bytes and the next one
// fails with ENOSPC, as on a disk that fills up.
class RecordedCalls : public FileCalls {
  public:
    mutable std::vector<std::string> log;
    int fail_write = 0;

    std::ptrdiff_t write_at(int fd, const void* bytes, std::size_t count,
                            std::int64_t offset) const override {
        log.push_back("write " + std::to_string(fd));
        ++writes_;
        if (fail_write > 0 && writes_ == fail_write)
            return FileCalls::write_at(fd, bytes, count / 2, offset);
        if (fail_write > 0 && writes_ == fail_write + 1) {
            errno = ENOSPC;
            return -1;
        }
        return FileCalls::write_at(fd, bytes, count, offset);
    }
    int sync(int fd) const override {
        log.push_back("sync " + std::to_string(fd));
        return FileCalls::sync(fd);
    }
    int truncate(int fd, std::int64_t length) const override {
        log.push_back("truncate " + std::to_string(fd));
        return FileCalls::truncate(fd, length);
    }
    int rename(const char* from, const char* to) const override {
        log.push_back("rename " + fs::path(from).filename().string() + " " +
                      fs::path(to).filename().string());
        return FileCalls::rename(from, to);
    }
    int unlink(const char* path) const override {
        log.push_back("unlink " + fs::path(path).filename().string());
        return FileCalls::unlink(path);
    }

  private:
    mutable int writes_ = 0;
};

// Where `entry` is first in the log, at or after `from`; -1 when it is not.
int find(const std::vector<std::string>& log, const std::string& entry, int from = 0) {
    for (int i = from; i < static_cast<int>(log.size()); ++i)
        if (log[static_cast<std::size_t>(i)] == entry) return i;
    return -1;
}

std::string joined(const std::vector<std::string>& log) {
    std::string text;
    for (const std::string& entry : log) text += entry + "; ";
    return text;
}

std::span<const std::uint8_t> bytes_of(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(SaveCalls, TheTemporaryFileIsSyncedBeforeItTakesTheName) {
    for (bool exists : {true, false}) {
        SCOPED_TRACE(exists ? "over a file" : "a new file");
        test::TempDir dir;
        if (exists) dir.write("A.TXT", "old");
        DosFiles files(dir.path());
        RecordedCalls calls;
        files.set_file_calls(calls);
        ASSERT_EQ(files.replace_file("c:A.TXT", bytes_of("new text")), ReplaceResult::ok);
        EXPECT_EQ(dir.read("A.TXT"), "new text");
        SCOPED_TRACE(joined(calls.log));
        ASSERT_FALSE(calls.log.empty());
        const std::string written = calls.log[0];
        ASSERT_TRUE(written.starts_with("write "));
        const std::string fd = written.substr(6);
        int rename = -1;
        for (int i = 0; i < static_cast<int>(calls.log.size()); ++i)
            if (calls.log[static_cast<std::size_t>(i)].starts_with("rename ")) rename = i;
        ASSERT_GE(rename, 0);
        EXPECT_TRUE(calls.log[static_cast<std::size_t>(rename)].ends_with(" A.TXT"));
        const int sync = find(calls.log, "sync " + fd);
        EXPECT_GE(sync, 0) << "the temporary file is synced";
        EXPECT_LT(sync, rename) << "before the rename";
        EXPECT_EQ(find(calls.log, "write " + fd, sync + 1), -1) << "and written no more after";
    }
}

// A hard-linked file is rewritten in place: the old bytes go to the keeper
// before the first write, the file is synced, and only then is the copy
// removed. When the write fails, the old bytes are put back and synced, and
// the copy goes too.
TEST(SaveCalls, AnInPlaceSaveKeepsTheOldBytesOnDiskUntilTheNewOnesAreSynced) {
    for (bool write_fails : {false, true}) {
        SCOPED_TRACE(write_fails ? "a write that fails" : "a whole write");
        test::TempDir dir;
        const std::string old_text = "old text, longer than the new";
        dir.write("A.TXT", old_text);
        fs::create_hard_link(dir.path() / "A.TXT", dir.path() / "B.TXT");
        DosFiles files(dir.path());
        RecordedCalls calls;
        calls.fail_write = write_fails ? 1 : 0;
        files.set_file_calls(calls);
        std::string kept;
        OldBytesKeeper keeper = [&](std::span<const std::uint8_t> old) {
            kept.assign(old.begin(), old.end());
            calls.log.push_back("keep");
            return std::optional<fs::path>(dir.write("OLD.COPY", kept));
        };
        FileError error;
        const ReplaceResult result = files.replace_file("c:A.TXT", bytes_of("new"), &error, keeper);
        SCOPED_TRACE(joined(calls.log));
        EXPECT_EQ(kept, old_text);
        const int keep = find(calls.log, "keep");
        ASSERT_EQ(keep, 0) << "the copy is made before any write";
        const int unlink = find(calls.log, "unlink OLD.COPY");
        ASSERT_GT(unlink, 0) << "the copy goes once the file is whole";
        const std::string fd = calls.log.at(1).substr(6);
        const int last_sync = [&] {
            int at = -1;
            for (int i = 0; i < unlink; ++i)
                if (calls.log[static_cast<std::size_t>(i)] == "sync " + fd) at = i;
            return at;
        }();
        EXPECT_GT(last_sync, keep) << "the file is synced before the copy goes";
        EXPECT_FALSE(fs::exists(dir.path() / "OLD.COPY"));
        if (write_fails) {
            EXPECT_EQ(result, ReplaceResult::write_failed);
            EXPECT_EQ(error.short_reason(), "disk full");
            EXPECT_EQ(dir.read("A.TXT"), old_text);
        } else {
            EXPECT_EQ(result, ReplaceResult::ok);
            EXPECT_EQ(dir.read("A.TXT"), "new");
        }
        EXPECT_EQ(dir.read("B.TXT"), dir.read("A.TXT")) << "the link stays";
    }
}

}  // namespace
}  // namespace ruk
