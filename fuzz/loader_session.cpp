#include "loader_session.h"

#include <algorithm>
#include <filesystem>

#include "checked_run.h"
#include "support/workspace.h"

namespace ruk::fuzz {

namespace {

// Start-up, then conversions on several groups with learning on and off, a
// save and the end: every loader and every write-back of learning.
constexpr const char* Keys =
    "kanji Space Space Enter nihongo Space Enter kaku Space Right Space Enter ka Space Left Space "
    "Enter "
    "F4 kanji Space Space Space Enter F4 a Space Space Enter kak Space Enter F2 y F3";

std::string_view take(const std::uint8_t*& data, std::size_t& size, std::size_t wanted) {
    std::size_t count = std::min(wanted, size);
    std::string_view bytes(reinterpret_cast<const char*>(data), count);
    data += count;
    size -= count;
    return bytes;
}

std::size_t take_length(const std::uint8_t*& data, std::size_t& size) {
    std::string_view bytes = take(data, size, 2);
    if (bytes.size() < 2) return 0;
    return static_cast<std::uint8_t>(bytes[0]) |
           static_cast<std::size_t>(static_cast<std::uint8_t>(bytes[1])) << 8;
}

// Reordering within lines keeps every byte: the same bytes, sorted.
std::string sorted(std::string bytes) {
    std::sort(bytes.begin(), bytes.end());
    return bytes;
}

// A document that was not opened is as it was (a new one is not there). One that was saved opens
// again in the encoding it was saved in, and saves as the same bytes.
std::string check_document(test::Workspace& space, const HeadlessSession& first,
                           std::string_view document) {
    const bool exists = std::filesystem::exists(space.work() / "A.TXT");
    const std::string saved = exists ? space.read("A.TXT") : std::string();
    // Only an end before editing prints on the console (a refused document,
    // a damaged font or dictionary).
    if (!first.platform.console().empty())
        return saved == document ? "" : "a document that was not opened changed";
    if (!exists) return {};
    const char* encoding = first.editor.encoding.encoding == TextEncoding::utf8 ? "--encoding=utf-8"
                                                                                : "--encoding=sjis";
    HeadlessSession again(space.root());
    if (std::string fault = run_checked(again, {"ruk", encoding, "A.TXT"}, "F2 y F3");
        !fault.empty())
        return "reopening the saved document: " + fault;
    if (!again.platform.console().empty())
        return "the saved document did not open again: " + again.platform.console();
    if (space.read("A.TXT") != saved) return "the saved document did not save back the same";
    return {};
}

}  // namespace

std::string run_loader_input(test::Workspace& space, const std::uint8_t* data, std::size_t size) {
    const std::size_t index_length = take_length(data, size);
    const std::size_t dictionary_length = take_length(data, size);
    const std::size_t document_length = take_length(data, size);
    const std::string_view index = take(data, size, index_length);
    const std::string_view dictionary = take(data, size, dictionary_length);
    const std::string_view document = take(data, size, document_length);
    const std::string_view font = take(data, size, size);

    namespace fs = std::filesystem;
    std::error_code ignored;
    // The workspace's font.16 may be a link to the generated font: never
    // written through.
    fs::remove(space.root() / "font" / "font.16", ignored);
    fs::remove(space.work() / "A.TXT", ignored);
    space.write(space.root() / "font" / "font.16", font);
    space.write(space.root() / "dic" / "jisyo.idx", index);
    space.write(space.root() / "dic" / "jisyo.dic", dictionary);
    if (!document.empty()) space.write("A.TXT", document);

    HeadlessSession session(space.root());
    if (std::string fault = run_checked(session, {"ruk", "A.TXT"}, Keys); !fault.empty())
        return fault;
    const std::string after = space.read(space.root() / "dic" / "jisyo.dic");
    if (after.size() != dictionary.size()) return "learning changed the length of jisyo.dic";
    if (sorted(after) != sorted(std::string(dictionary)))
        return "learning changed the bytes of jisyo.dic";
    return check_document(space, session, document);
}

}  // namespace ruk::fuzz
