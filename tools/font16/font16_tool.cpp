// font16_tool INPUT.bdf OUTPUT: writes font.16 from a 16-dot JIS X 0208 BDF font.
// The output is written to a temporary file beside OUTPUT and renamed over it
// only when complete, so a refused or failed run leaves OUTPUT as it was.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include <unistd.h>

#include "bdf_font16.h"
#include "sjis/char_codes.h"

namespace {

int fail(const std::string& where, const std::string& message) {
    std::cerr << "font16_tool: " << where << ": " << message << '\n';
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: font16_tool INPUT.bdf OUTPUT/font.16\n";
        return 2;
    }
    const std::string input = argv[1];
    const std::string output = argv[2];

    std::ifstream bdf(input);
    if (!bdf) return fail(input, "cannot open");
    const ruk::font16::Conversion font = ruk::font16::convert_bdf(bdf);
    if (!font.error.empty()) return fail(input, font.error);

    const std::string temp = output + ".tmp" + std::to_string(getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return fail(temp, "cannot create");
        out.write(reinterpret_cast<const char*>(font.records.data()),
                  static_cast<std::streamsize>(font.records.size()));
        out.close();
        if (!out) {
            std::remove(temp.c_str());
            return fail(temp, "write failed");
        }
    }
    if (std::rename(temp.c_str(), output.c_str()) != 0) {
        std::remove(temp.c_str());
        return fail(output, "cannot rename the finished file into place");
    }

    std::cout << output << ": " << ruk::AssignedGlyphCount << " glyphs, " << font.records.size()
              << " bytes";
    if (font.ignored_glyphs > 0)
        std::cout << "; ignored " << font.ignored_glyphs << " glyphs outside JIS X 0208";
    std::cout << "; moved " << font.shifted_glyphs
              << " one pixel left to clear the cursor bar column; " << font.both_edge_codes.size()
              << " use both edge columns and were kept\n";
    // Only the ideographic space is expected to be blank; any other blank glyph
    // would draw as nothing in the editor, so it is worth a warning.
    for (std::uint16_t code : font.blank_codes) {
        if (code == 0x2121) continue;
        char text[8];
        std::snprintf(text, sizeof text, "%04X", code);
        std::cerr << "font16_tool: warning: glyph 0x" << text << " is blank\n";
    }
    return 0;
}
