"""The conversion model of tools/jisyo/measure-jisyo.sh and the keys the word
counts use: segments and letters as the composition makes them, the keys from
the first Space through Space and Left, and a dictionary read through its index
the way the editor reads it."""
import os
import struct
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "jisyo", "frequency"))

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
