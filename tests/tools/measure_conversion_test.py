"""The conversion model of tools/jisyo/measure-jisyo.sh and the keys the word
counts use: segments and letters as the composition makes them, the keys from
the first Space through Space and Left, and a dictionary read through its index
the way the editor reads it."""
import collections
import os
import struct
import sys
import tempfile
import unittest
import zipfile

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "jisyo", "frequency"))

import count_words  # noqa: E402
import extract_text  # noqa: E402
import measure_conversion  # noqa: E402
import words  # noqa: E402


def write_dictionary(folder, lines):
    """jisyo.dic + jisyo.idx from "reading /a/b/" lines (UTF-8), grouped and sorted."""
    encoded = sorted(l.encode("shift_jis") + b"\r\n" for l in lines)
    dic, idx, key = b"", b"", None
    for line in encoded:
        if (line[0] << 8 | line[1]) != key:
            key = line[0] << 8 | line[1]
            idx += struct.pack("<Hi", key, len(dic))
        dic += line
    idx += struct.pack("<Hi", 0xFFFF, len(dic))
    with open(os.path.join(folder, "jisyo.dic"), "wb") as f:
        f.write(dic)
    with open(os.path.join(folder, "jisyo.idx"), "wb") as f:
        f.write(idx)


class Segments(unittest.TestCase):
    def test_units_and_their_letters(self):
        cases = [
            ("かく", [("か", "k"), ("く", "k")]),
            ("もち", [("も", "m"), ("ち", "c")]),  # chi
            ("きゃく", [("きゃ", "k"), ("く", "k")]),
            ("もって", [("も", "m"), ("っ", "t"), ("て", "t")]),
            ("かんじ", [("か", "k"), ("ん", "n"), ("じ", "j")]),
            ("ぁ", [("ぁ", "l")]),
        ]
        for kana, want in cases:
            self.assertEqual(words.segments(kana), want, kana)


class Keys(unittest.TestCase):
    def test_nouns_by_reading_verbs_also_by_stem_and_letter(self):
        cases = [
            (words.NOUN, "漢字", "かんじ", [("かんじ", "漢字")]),
            (words.VERB, "書か", "かか", [("かか", "書か"), ("かk", "書")]),
            (words.VERB, "持ち", "もち", [("もち", "持ち"), ("もc", "持"), ("もt", "持")]),
            (words.VERB, "持っ", "もっ", [("もっ", "持っ"), ("もt", "持")]),
            (words.ADJECTIVE, "良い", "よい", [("よい", "良い"), ("よi", "良")]),
            (words.VERB, "見", "み", [("み", "見")]),  # no okurigana
            (words.VERB, "取り扱う", "とりあつかう", [("とりあつかう", "取り扱う"), ("とりあつかu", "取り扱")]),
        ]
        for cls, surface, kana, want in cases:
            self.assertEqual(words.keys(cls, surface, kana), want, surface)

    def test_words_of_a_mecab_analysis(self):
        analysis = [
            "書か\t動詞,自立,*,*,五段・カ行イ音便,未然形,書く,カカ,カカ\n",
            "れる\t動詞,接尾,*,*,一段,基本形,れる,レル,レル\n",  # no kanji, not independent
            "1\t名詞,数,*,*,*,*,*\n",
            "画像\t名詞,一般,*,*,*,*,画像,ガゾウ,ガゾー\n",
            "データ\t名詞,一般,*,*,*,*,データ,データ,データ\n",  # no kanji
            "高い\t形容詞,自立,*,*,形容詞・アウオ段,基本形,高い,タカイ,タカイ\n",
            "EOS\n",
        ]
        self.assertEqual(list(words.words(analysis)), [
            (words.VERB, "書か", "かか"), (words.NOUN, "画像", "がぞう"),
            (words.ADJECTIVE, "高い", "たかい")])


class ShortUnits(unittest.TestCase):
    @staticmethod
    def unidic(surface, pos, kana):
        """A line of MeCab's UniDic output: 29 features, the kana the 21st."""
        features = pos.split(",") + [""] * (20 - len(pos.split(","))) + [kana] + ["x"] * 8
        return surface + "\t" + ",".join(features) + "\n"

    def test_classes_and_the_kana_of_the_form(self):
        analysis = [
            self.unidic("ファイル", "名詞,普通名詞,サ変可能", "ファイル"),  # no kanji
            self.unidic("名", "接尾辞,名詞的,一般", "メイ"),
            self.unidic("各", "接頭辞", "カク"),
            self.unidic("以下", "名詞,普通名詞,副詞可能", "イカ"),
            self.unidic("書い", "動詞,一般", "カイ"),
            self.unidic("使用", "名詞,普通名詞,サ変可能", "シヨウ"),
            self.unidic("的", "接尾辞,形状詞的", "テキ"),
            self.unidic("必要", "形状詞,一般", "ヒツヨウ"),
            self.unidic("易い", "接尾辞,形容詞的", "ヤスイ"),
            self.unidic("既に", "副詞", "スデニ"),
            self.unidic("様", "助動詞", "ヨウ"),  # auxiliaries are not converted words
            self.unidic("漢", "名詞,普通名詞,一般", "カンー"),  # no hiragana reading
            "鯖\t名詞,普通名詞,一般,*,*,*\n",  # an unknown word: no kana
            "EOS\n",
        ]
        self.assertEqual(list(words.short_units(analysis)), [
            (words.NOUN, "名", "めい"), (words.NOUN, "各", "かく"), (words.NOUN, "以下", "いか"),
            (words.VERB, "書い", "かい"), (words.NOUN, "使用", "しよう"),
            (words.ADJECTIVAL_NOUN, "的", "てき"), (words.ADJECTIVAL_NOUN, "必要", "ひつよう"),
            (words.ADJECTIVE, "易い", "やすい"), (words.OTHER, "既に", "すでに")])

    def test_quoted_features_with_commas(self):
        line = "示し\t動詞,一般,,,五段-サ行,連用形-一般,シメス,示す,示し,シメシ,示す,シメス,和," \
               '"","","","","","",用,シメシ,シメス,シメシ,シメス,"2,0","C1","",1,2\n'
        self.assertEqual(list(words.short_units([line])), [(words.VERB, "示し", "しめし")])


class SpreadCounts(unittest.TestCase):
    def test_a_word_every_package_uses_outweighs_one_that_one_package_repeats(self):
        music = collections.Counter({("ふ", "符"): 5, ("ふ", "不"): 1, ("ち", "値"): 1})
        office = collections.Counter({("ふ", "不"): 1})
        admin = collections.Counter({("ふ", "不"): 1, ("ち", "値"): 1})
        self.assertEqual(count_words.spread_counts([music, office, admin]), {
            ("ふ", "符"): 5,    # 5 × 1
            ("ふ", "不"): 16,   # 3 × 3 ** 1.5 = 15.6
            ("ち", "値"): 6,    # 2 × 2 ** 1.5 = 5.7
        })


class PlainText(unittest.TestCase):
    def test_paragraphs_join_wrapped_japanese_lines(self):
        text = "設定を\n変更します。次に\nfoo を\nbar に書く。\n\nEnglish only\n\n見出し\n"
        self.assertEqual(list(extract_text.text_sentences(text)),
                         ["設定を変更します。", "次に foo を bar に書く。", "見出し"])

    def test_encodings_and_archives(self):
        self.assertEqual(extract_text.decode_text("漢字".encode("euc_jp")), "漢字")
        self.assertEqual(extract_text.decode_text("漢字".encode("shift_jis")), "漢字")
        folder = tempfile.mkdtemp()
        jar = os.path.join(folder, "help.jar")

        with zipfile.ZipFile(jar, "w") as z:
            z.writestr("a/page.html", "<p>関数を<code>f(x)</code>呼びます。</p>".encode("utf-8"))
            z.writestr("a/style.css", "p { 色: red }")
        self.assertEqual(list(extract_text.page_sentences(jar)), ["関数を呼びます。"])


class KeysToReach(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        os.environ["HOME"] = os.environ["XDG_DATA_HOME"] = tempfile.mkdtemp()
        cls.folder = tempfile.mkdtemp()
        write_dictionary(cls.folder, [
            "かく /角/核/",
            "かk /書/欠/",
            "か /蚊/",
            "よい /良い/宵/",
            "みる /海松/",
            "みr /見/",
        ])
        cls.lines = measure_conversion.load_dictionary(cls.folder)

    def test_keys_from_the_first_space(self):
        cases = [
            ("良い", "よい", 1),   # the whole kana's first candidate
            ("宵", "よい", 2),     # Space
            ("核", "かく", 2),
            ("書く", "かく", 2),   # Left gives かk's first (Space would take 3)
            ("欠く", "かく", 3),   # Left Space
            ("蚊く", "かく", 4),   # Left Space Space, or Space four times
            ("見る", "みる", 2),   # the okurigana line after Left
            ("描く", "かく", None),
        ]
        for surface, kana, want in cases:
            self.assertEqual(measure_conversion.keys_to_reach(self.lines, surface, kana), want,
                             surface)

    def test_reads_only_lines_inside_their_range(self):
        self.assertEqual(self.lines["かk"], ["書", "欠"])
        self.assertEqual(self.lines["よい"], ["良い", "宵"])


if __name__ == "__main__":
    unittest.main()
