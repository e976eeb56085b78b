// ruk-picture: its options, and the real tool run on a document, whose picture
// must be the headless screen of the same keys and which must leave the
// document alone even when the keys save it.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host_common/sjis_utf8.h"
#include "host_headless/session.h"
#include "picture_options.h"
#include "support/temp_dir.h"
#include "support/test_paths.h"

namespace ruk {
namespace {

namespace fs = std::filesystem;

// A scale is one number for both axes or two joined by x, each from 1 to 16. The refused texts
// show that both ends of the range count and that the whole text must match: a sign, a trailing
// space, a missing half or a third factor each give nullopt.
TEST(PictureOptions, Scales) {
    struct Case {
        const char* text;
        std::optional<std::pair<int, int>> scale;
    };
    const Case cases[] = {
        {"2x5", std::pair{2, 5}},     {"3", std::pair{3, 3}}, {"1x1", std::pair{1, 1}},
        {"16x16", std::pair{16, 16}}, {"0", std::nullopt},    {"17", std::nullopt},
        {"2x", std::nullopt},         {"x5", std::nullopt},   {"2x5x1", std::nullopt},
        {"-2", std::nullopt},         {"2 ", std::nullopt},   {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(picture::parse_scale(c.text), c.scale) << '"' << c.text << '"';
}

TEST(PictureOptions, CommandLines) {
    // The braced lists below become vectors of views on string literals, which last for the whole
    // program, so no view can dangle.
    auto parse = [](std::vector<std::string_view> args) { return picture::parse_options(args); };

    auto full = parse({"-k", "abc F3", "-o", "x.png", "-s", "2x4", "-d", "share", "A.TXT"});
    ASSERT_TRUE(full.options) << full.error;
    EXPECT_EQ(full.options->key_script, "abc F3");
    EXPECT_EQ(full.options->output, "x.png");
    EXPECT_EQ(full.options->scale_x, 2);
    EXPECT_EQ(full.options->scale_y, 4);
    EXPECT_EQ(full.options->data_root, fs::path("share"));
    EXPECT_EQ(full.options->document, "A.TXT");

    auto plain = parse({"A.TXT"});
    ASSERT_TRUE(plain.options);
    EXPECT_EQ(plain.options->output, "ruk.png");
    EXPECT_EQ(plain.options->key_script, "");
    EXPECT_EQ(plain.options->scale_x, 1);

    EXPECT_EQ(parse({"--keys-file", "k.txt", "A.TXT"}).options->keys_file, "k.txt");
    EXPECT_EQ(parse({"-w", "out.txt", "A.TXT"}).options->saved, fs::path("out.txt"));
    EXPECT_FALSE(parse({"A.TXT"}).options->saved);
    // The short and long spellings feed the same list, and a repeated option adds to it in command
    // line order instead of replacing the earlier value.
    EXPECT_EQ(parse({"-p", "一", "--paste", "two", "A.TXT"}).options->pastes,
              (std::vector<std::string>{"一", "two"}));
    EXPECT_TRUE(parse({"--help"}).options->help);
    EXPECT_EQ(plain.options->dictionary, picture::DictionaryState::at_start);
    EXPECT_EQ(parse({"-D", "coming", "A.TXT"}).options->dictionary,
              picture::DictionaryState::coming);
    EXPECT_EQ(parse({"--dictionary", "absent", "A.TXT"}).options->dictionary,
              picture::DictionaryState::absent);

    const std::vector<std::vector<std::string_view>> refused = {
        {},                               // no document
        {"A.TXT", "B.TXT"},               // two documents
        {"-k"},                           // a value missing
        {"A.TXT", "-o"},                  //
        {"-k", "a", "-f", "k", "A.TXT"},  // keys twice
        {"-s", "0", "A.TXT"},             // bad scale
        {"--colour", "A.TXT"},            // unknown option
        {"-D", "later", "A.TXT"},         // no such dictionary state
    };
    // A refusal has two sides: no options to run with, and an error text that is not empty.
    for (const auto& args : refused) {
        auto result = parse(args);
        EXPECT_FALSE(result.options) << "arguments: " << args.size();
        EXPECT_FALSE(result.error.empty());
    }
}

// Pixels are stored row by row, so (3, 2) in a picture 10 wide is element 23. at() does not check
// its range; callers keep x and y inside width and height.
struct GreyPicture {
    int width = 0;
    int height = 0;
    std::vector<bool> lit;
    bool at(int x, int y) const { return lit[static_cast<std::size_t>(y * width + x)]; }
};

// Gives nullopt when the file cannot be opened or libpng reports an error. The loop takes byte x
// of a row as pixel x, which holds only for a single grey channel of at most 8 bits; any value but
// 0 counts as lit.
std::optional<GreyPicture> read_png(const fs::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    GreyPicture picture;
    // setjmp returns 0 on the first pass. With no error handler given above, a libpng error in a
    // later call jumps back here with a nonzero value.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(file);
        return std::nullopt;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    picture.width = static_cast<int>(png_get_image_width(png, info));
    picture.height = static_cast<int>(png_get_image_height(png, info));
    png_set_expand_gray_1_2_4_to_8(png);  // one byte a pixel, 0 or 255
    // Must follow the expand request, because it recomputes the row size that the buffer is made
    // from: 1280 one-bit pixels take 160 bytes packed but 1280 once expanded.
    png_read_update_info(png, info);
    std::vector<png_byte> row(png_get_rowbytes(png, info));
    for (int y = 0; y < picture.height; ++y) {
        png_read_row(png, row.data(), nullptr);
        for (int x = 0; x < picture.width; ++x)
            picture.lit.push_back(row[static_cast<std::size_t>(x)] != 0);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return picture;
}

// Builds a shell line that enters the folder first, so relative names in the arguments are found
// and created there. The arguments go in unescaped, so the caller quotes them for the shell. Error
// output is merged into standard output, where the tests look for messages.
std::string picture_command(const fs::path& folder, const std::string& arguments) {
    return "cd '" + folder.string() + "' && '" + test::program().parent_path().string() +
           "/ruk-picture' " + arguments + " 2>&1";
}

TEST(PictureTool, DrawsTheHeadlessScreenAndLeavesTheDocumentAlone) {
    RUK_REQUIRE_FONT();
    test::TempDir dir;
    const std::string text = utf8_to_sjis("日本語の文書\r\nabc\r\n");
    fs::path document = dir.write("MEMO.TXT", text);
    // Comparing the bytes alone would miss a file replaced by an identical one; the inode number
    // shows that too.
    auto inode = [&] {
        struct stat st {};
        return ::stat(document.c_str(), &st) == 0 ? st.st_ino : 0;
    };
    const ino_t before = inode();
    const std::string keys = "Down End x F2 y Left";  // saves: the tool must not write MEMO.TXT

    auto result = test::run_command(
        picture_command(dir.path(), "-s 2x5 -o out.png -k '" + keys + "' MEMO.TXT"));
    ASSERT_EQ(result.status, 0) << result.output;
    // The expected text stops at abc, so it matches whatever the keys typed after it on that line.
    EXPECT_NE(result.output.find("日本語の文書◂\nabc"), std::string::npos) << result.output;
    EXPECT_EQ(dir.read("MEMO.TXT"), text);
    EXPECT_EQ(inode(), before) << "a save replaces the file";
    // The count also catches a temporary or backup file left beside the document.
    EXPECT_EQ((std::vector<fs::path>{fs::directory_iterator(dir.path()), {}}.size()), 2u)
        << "MEMO.TXT, out.png";

    // The same keys now run in this process on the real MEMO.TXT, and they include the save, so
    // the checks that the document is untouched have to come before this.
    HeadlessSession session(test::data_root());
    fs::path previous = fs::current_path();
    fs::current_path(dir.path());
    session.run({"ruk", "MEMO.TXT"}, keys);
    // The working directory belongs to the whole process, so it is put back for the tests that
    // follow.
    fs::current_path(previous);
    const VideoMemory& memory = session.platform.adapter().memory();

    auto picture = read_png(dir.path() / "out.png");
    ASSERT_TRUE(picture);
    // At scale 2x5 this is a screen of 640 by 200 dots. A wrong size ends the test here, before
    // the loop relies on it.
    ASSERT_EQ(picture->width, 1280);
    ASSERT_EQ(picture->height, 1000);
    // Each screen dot covers a block 2 wide and 5 high, and integer division leads back to it:
    // picture pixel (3, 9) belongs to dot (1, 1). One total replaces a failure message for each
    // wrong pixel.
    int differences = 0;
    for (int y = 0; y < picture->height; ++y)
        for (int x = 0; x < picture->width; ++x)
            differences += picture->at(x, y) != pixel_at(memory, x / 2, y / 5);
    EXPECT_EQ(differences, 0);
}

TEST(PictureTool, CopiesTheSavedDocumentOut) {
    RUK_REQUIRE_FONT();
    test::TempDir dir;
    const std::string text = utf8_to_sjis("日本語\r\n");
    dir.write("MEMO.TXT", text);
    auto result = test::run_command(
        picture_command(dir.path(), "-w kept.txt -p '語\tz' -k 'F10 End xy Paste F2 y' MEMO.TXT"));
    ASSERT_EQ(result.status, 0) << result.output;
    // The typed xy comes first, then the -p text where the script says Paste, with its tab kept
    // and all of it in Shift JIS like the document.
    EXPECT_EQ(dir.read("kept.txt"), utf8_to_sjis("日本語xy語\tz\r\n"))
        << "the pasted text at the cursor";
    EXPECT_EQ(dir.read("MEMO.TXT"), text) << "the document itself stays as it was";
}

TEST(PictureTool, RefusalsSayWhy) {
    test::TempDir dir;
    struct Case {
        std::string arguments;
        int status;
        std::string message;
    };
    // Status 2 goes with a bad command line, 1 with a failure found later. The folder starts empty
    // and A.TXT is never written by the test; in the last case the keys type a letter without
    // saving, so there is nothing to copy out.
    const Case cases[] = {
        {"", 2, "no document given"},
        {"-k '\"abc' A.TXT", 1, "quote"},
        {"-f missing.txt A.TXT", 1, "cannot read missing.txt"},
        {"-o /nonexistent/dir/x.png A.TXT", 1, "cannot create"},
        {". ", 1, "folder"},
        {"-k x -w kept.txt A.TXT", 1, "left no A.TXT on disk"},
    };
    for (const Case& c : cases) {
        auto result = test::run_command(picture_command(dir.path(), c.arguments));
        EXPECT_EQ(result.status, c.status) << c.arguments << "\n" << result.output;
        EXPECT_NE(result.output.find(c.message), std::string::npos) << c.arguments << "\n"
                                                                    << result.output;
    }
}

}  // namespace
}  // namespace ruk
