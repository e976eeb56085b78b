// jisyo_tool OUTDIR S M ML L [WORD-FREQUENCY]
//
// Reads the four SKK dictionaries (EUC-JP, uncompressed) and, when given, the
// word-frequency table (word_frequency.h), writes OUTDIR/jisyo.dic and
// OUTDIR/jisyo.idx, prints what it kept per tier and checks its own output.
// S and M are kept whole; the other candidates are ordered and chosen by value.
// Both files are written under temporary names and renamed only once the pair
// has passed the check, so a failed run leaves no half-written dictionary.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "skk_convert.h"

namespace {

namespace fs = std::filesystem;
using namespace ruk::jisyo;

bool read_file(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return static_cast<bool>(in) || in.eof();
}

bool write_file(const fs::path& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    out.close();
    return static_cast<bool>(out);
}

int fail(const std::string& what) {
    std::cerr << "jisyo_tool: " << what << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6 && argc != 7) {
        std::cerr << "usage: jisyo_tool OUTDIR SKK-JISYO.S SKK-JISYO.M SKK-JISYO.ML SKK-JISYO.L"
                     " [WORD-FREQUENCY.tsv]\n";
        return 2;
    }
    const fs::path outdir = argv[1];
    const char* names[] = {"S", "M", "ML", "L"};
    std::vector<Source> tiers;
    for (int i = 0; i < 4; ++i) {
        std::string text;
        if (!read_file(argv[i + 2], text)) return fail(std::string("cannot read ") + argv[i + 2]);
        ParseStats st;
        Source src{names[i], parse_skk(text, st), i < 2};
        std::cout << names[i] << ": " << st.entries << " entries read, " << st.kept << " kept ("
                  << st.reading_rejected << " readings not hiragana, " << st.left_empty
                  << " left without candidates); candidates dropped: " << st.dropped_lisp
                  << " Lisp, " << st.dropped_space << " with a space, " << st.dropped_unencodable
                  << " not in Shift-JIS\n";
        tiers.push_back(std::move(src));
    }

    std::vector<WordCount> counts;
    if (argc == 7) {
        std::string text;
        if (!read_file(argv[6], text)) return fail(std::string("cannot read ") + argv[6]);
        WordCountStats st;
        counts = parse_word_counts(text, st);
        std::cout << "word counts: " << st.rows << " rows read, " << st.kept << " kept ("
                  << st.malformed << " malformed, " << st.unencodable << " not in Shift-JIS, "
                  << st.bad_reading << " readings not hiragana)\n";
        if (st.malformed > 0) return fail(std::string(argv[6]) + ": malformed rows");
    }

    BuildResult r = build_jisyo(tiers, counts);
    for (const TierReport& t : r.tiers)
        std::cout << "tier " << t.name << ": kept " << t.kept << "/" << t.total << " readings\n";
    std::cout << r.groups << " groups, " << r.groups_cut << " cut to " << kMaxGroupBytes
              << " bytes (" << r.candidates_trimmed << " candidates left out); "
              << r.candidates_added << " candidates added from the word counts; "
              << r.lines_shortened << " lines shortened to " << kMaxLineBytes
              << " bytes; jisyo.dic " << r.dic.size() << " bytes, jisyo.idx " << r.idx.size()
              << " bytes\n";

    std::vector<std::string> problems = r.errors;
    for (std::string& p : check_jisyo(r.dic, r.idx)) problems.push_back(std::move(p));
    if (!problems.empty()) {
        for (const std::string& p : problems) std::cerr << "jisyo_tool: bad output: " << p << "\n";
        return fail("output breaks the dictionary format; nothing written");
    }

    std::error_code ec;
    fs::create_directories(outdir, ec);
    const fs::path dic = outdir / "jisyo.dic";
    const fs::path idx = outdir / "jisyo.idx";
    const fs::path dic_tmp = outdir / "jisyo.dic.tmp";
    const fs::path idx_tmp = outdir / "jisyo.idx.tmp";
    if (!write_file(dic_tmp, r.dic) || !write_file(idx_tmp, r.idx)) {
        fs::remove(dic_tmp, ec);
        fs::remove(idx_tmp, ec);
        return fail("cannot write into " + outdir.string());
    }
    // The index goes last: an editor that finds jisyo.idx finds its jisyo.dic.
    fs::remove(idx, ec);
    fs::rename(dic_tmp, dic, ec);
    if (!ec) fs::rename(idx_tmp, idx, ec);
    if (ec) {
        fs::remove(dic_tmp, ec);
        fs::remove(idx_tmp, ec);
        return fail("cannot rename into " + outdir.string());
    }
    std::cout << "wrote " << dic.string() << " and " << idx.string() << "\n";
    return 0;
}
