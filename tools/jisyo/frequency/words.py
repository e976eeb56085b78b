"""The words of MeCab's analyses, and the dictionary keys they are typed as.

Two analyses: UniDic's short units (short_units), the words as a writer
converts them, suffixes and prefixes included, each with the kana of its form
as written; and IPADIC's longer words (words). Shared by count_words.py (which
counts the keys) and measure_conversion.py (which replays the words through the
editor's conversion), so both read the text the same way.
"""
import csv

KANJI_MARKS = "々〆"

# The romaji letter that begins each kana as most people type it (shi, chi,
# tsu, fu, ji), and the letter SKK's dictionaries key the same kana by where
# that differs. The editor uses the first romaji letter keyed.
_ROWS = {
    "a": "あいうえお", "k": "かきくけこ", "g": "がぎぐげご", "s": "さしすせそ",
    "z": "ざずぜぞ", "t": "たてと", "d": "だぢづでど", "n": "なにぬねのん",
    "h": "はひへほ", "b": "ばびぶべぼ", "p": "ぱぴぷぺぽ", "m": "まみむめも",
    "y": "やゆよ", "r": "らりるれろ", "w": "わゐゑを", "v": "ゔ", "l": "ぁぃぅぇぉゃゅょゎ",
}
TYPED_LETTER = {kana: letter for letter, row in _ROWS.items() for kana in row}
TYPED_LETTER.update({"ち": "c", "つ": "t", "ふ": "f", "じ": "j", "っ": "t"})
for kana, vowel in zip("あいうえお", "aiueo"):
    TYPED_LETTER[kana] = vowel
SKK_LETTER = dict(TYPED_LETTER)
SKK_LETTER.update({"ち": "t", "ふ": "h", "じ": "z"})

SMALL = set("ぁぃぅぇぉゃゅょゎ")


def is_kanji(c):
    return "\u4e00" <= c <= "\u9fff" or c in KANJI_MARKS


def is_hiragana(c):
    return "ぁ" <= c <= "ん"


def to_hiragana(katakana):
    """Katakana reading to hiragana; None when it holds anything else (ー, ヵ...)."""
    out = []
    for c in katakana:
        if "ァ" <= c <= "ン":
            out.append(chr(ord(c) - 0x60))
        elif c == "ヴ":
            return None  # ゔ has no place in the editor's readings
        elif is_hiragana(c):
            out.append(c)
        else:
            return None
    return "".join(out)


def in_shift_jis(text):
    try:
        text.encode("shift_jis")
        return True
    except UnicodeEncodeError:
        return False


def segments(kana):
    """The kana as the composition cuts it: one segment a romaji unit (a kana
    with its small kana, as in kya), each with the letter that began it."""
    out = []
    for c in kana:
        if c in SMALL and out and out[-1][0][-1] not in SMALL and out[-1][0] not in "っん":
            out[-1] = (out[-1][0] + c, out[-1][1])
        else:
            out.append((c, TYPED_LETTER[c]))
    return out


# Word classes measured and their MeCab parts of speech.
NOUN, VERB, ADJECTIVE = "noun", "verb", "adjective"
ADJECTIVAL_NOUN = "adj. noun"  # 形状詞: 必要, 簡単 (IPADIC counts them as nouns)
OTHER = "other"  # adverbs, adnominals, conjunctions, interjections: 既に, 及び


def word_class(features):
    """NOUN, VERB, ADJECTIVE for a content word, None for anything else."""
    pos, sub = features[0], features[1]
    if pos == "名詞" and sub not in ("数", "接尾", "非自立"):
        return NOUN
    if pos == "動詞" and sub == "自立":
        return VERB
    if pos == "形容詞" and sub == "自立":
        return ADJECTIVE
    return None


def words(mecab_lines):
    """(class, surface, kana) for every content word written with a kanji
    that the editor can type: a hiragana reading and a Shift-JIS surface."""
    for line in mecab_lines:
        line = line.rstrip("\n")
        if line == "EOS" or "\t" not in line:
            continue
        surface, rest = line.split("\t", 1)
        features = rest.split(",")
        if len(features) < 8:
            continue
        cls = word_class(features)
        if cls is None or not any(is_kanji(c) for c in surface):
            continue
        kana = to_hiragana(features[7])
        if not kana or not in_shift_jis(surface):
            continue
        yield cls, surface, kana


# UniDic's parts of speech (first field, or first and second) by class: nouns
# of every kind, numbers and pronouns, prefixes and the suffixes that make
# nouns; the suffixes that make the other classes go with them.
_UNIDIC_CLASS = {
    "名詞": NOUN, "代名詞": NOUN, "接頭辞": NOUN, "接尾辞,名詞的": NOUN,
    "形状詞": ADJECTIVAL_NOUN, "接尾辞,形状詞的": ADJECTIVAL_NOUN,
    "動詞": VERB, "接尾辞,動詞的": VERB,
    "形容詞": ADJECTIVE, "接尾辞,形容詞的": ADJECTIVE,
    "副詞": OTHER, "連体詞": OTHER, "接続詞": OTHER, "感動詞": OTHER,
}
_UNIDIC_KANA = 20  # the kana of the form as written: 書い カイ, 使用 シヨウ


def unidic_class(features):
    """The class of a UniDic part of speech, None for particles, auxiliaries,
    symbols and the rest."""
    return _UNIDIC_CLASS.get(features[0]) or _UNIDIC_CLASS.get(",".join(features[:2]))


def short_units(mecab_lines):
    """(class, surface, kana) for every short unit of a MeCab UniDic analysis
    that is written with a kanji and that the editor can type: a hiragana
    reading and a Shift-JIS surface. Unknown words (no kana) are left out."""
    for line in mecab_lines:
        line = line.rstrip("\n")
        if line == "EOS" or "\t" not in line:
            continue
        surface, rest = line.split("\t", 1)
        if not any(is_kanji(c) for c in surface):
            continue
        features = next(csv.reader([rest]))
        if len(features) <= _UNIDIC_KANA:
            continue
        cls = unidic_class(features)
        if cls is None:
            continue
        kana = to_hiragana(features[_UNIDIC_KANA])
        if not kana or not in_shift_jis(surface):
            continue
        yield cls, surface, kana


def okurigana(surface, kana):
    """(stem, stem kana, okurigana) of a word that ends in kana after a kanji,
    or None: 書か/かか gives (書, か, か)."""
    end = len(surface)
    while end > 0 and is_hiragana(surface[end - 1]):
        end -= 1
    if end == 0 or end == len(surface) or not is_kanji(surface[end - 1]):
        return None
    okuri = surface[end:]
    if not kana.endswith(okuri) or len(kana) == len(okuri):
        return None
    return surface[:end], kana[: len(kana) - len(okuri)], okuri


def keys(cls, surface, kana):
    """The (reading, candidate) pairs under which the dictionary offers the
    word: its whole kana as typed, and for verbs and adjectives also the stem
    with the okurigana letter (both letters where SKK's differs from the typed
    one)."""
    out = [(kana, surface)]
    if cls in (VERB, ADJECTIVE):
        split = okurigana(surface, kana)
        if split:
            stem, stem_kana, okuri = split
            for letter in dict.fromkeys((TYPED_LETTER[okuri[0]], SKK_LETTER[okuri[0]])):
                out.append((stem_kana + letter, stem))
    return out
