// An editor started as far as the command loop, on a dictionary of the
// test's own (and, when given, a user.dic beside it), for tests that run one
// conversion at a time on a composition they set up.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/file_names.h"
#include "app/text_keys.h"
#include "host_common/sjis_utf8.h"
#include "host_headless/key_script.h"
#include "host_headless/session.h"
#include "input/conversion.h"
#include "input/load_dictionary.h"
#include "support/dictionary_files.h"
#include "support/workspace.h"

namespace ruk::test {

// かんじ, かく keyed as kaku (with かk), き on two lines, にほんご.
inline const std::vector<std::string> ConversionWords = {
    "かんじ /漢字/感じ/幹事/", "かく /格/角/核/", "かk /書/描/", "き /期/機/", "き /木/気/",
    "にほんご /日本語/"};

// One segment of the composition: its kana and the romaji letter that began it.
struct Segment {
    const char* kana;
    char letter;
};

// The status row is recorded each time a key is read.
class ConversionBench {
  public:
    // user_dic: the bytes of user.dic, written beside jisyo.dic; none: no file.
    explicit ConversionBench(const DictionaryFiles& files,
                             const std::optional<std::string>& user_dic = std::nullopt)
        : session(space.root()) {
        write_dictionary(space.root(), files);
        if (user_dic) space.write(user_dic_path(), *user_dic);
        Editor& editor = session.editor;
        editor.data_paths = derive_data_paths("c:");
        editor.font.load_font(session.platform, editor.data_paths.font_path);
        load_dictionary(session.platform, editor.data_paths, editor.dictionary);
        editor.text.reserve();
        editor.text.reset_text();
        editor.screen.enter_graphics_mode();
        session.platform.on_wait = [this](const HeadlessPlatform&) {
            shown.push_back(session.row_text(StatusRow));
        };
    }

    void compose(std::initializer_list<Segment> segments) {
        CompositionLine& line = session.editor.composition;
        std::string kana;
        line.segment_count = 0;
        for (const Segment& segment : segments) {
            line.segment_start[line.segment_count] = static_cast<std::int16_t>(kana.size());
            line.segment_letter[line.segment_count++] = static_cast<std::uint8_t>(segment.letter);
            kana += utf8_to_sjis(segment.kana);
        }
        kana.copy(reinterpret_cast<char*>(line.kana), kana.size());
        line.kana[kana.size()] = 0;
        line.kana_length = static_cast<std::int16_t>(kana.size());
    }

    // Runs one conversion on these keys; the code it returned.
    int convert(std::string_view keys) {
        shown.clear();
        session.platform.push_keys(*parse_key_script(keys));
        int code = convert_reading(session.editor);
        EXPECT_EQ(session.platform.keys_left(), 0u) << "the conversion ended early";
        return code;
    }

    std::string committed() const {
        const TextModel& text = session.editor.text;
        return sjis_to_utf8(std::string(reinterpret_cast<const char*>(text.bytes()),
                                        static_cast<std::size_t>(text.document_length())));
    }
    std::string dic() const { return space.read(space.root() / "dic" / "jisyo.dic"); }
    std::filesystem::path user_dic_path() const { return space.root() / "dic" / "user.dic"; }
    std::string user_dic() const { return space.read(user_dic_path()); }

    Workspace space;
    HeadlessSession session;
    std::vector<std::string> shown;  // the status row at each key, as UTF-8
};

}  // namespace ruk::test
