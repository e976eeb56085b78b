#!/usr/bin/env python3
"""count_words.py COUNTED.unidic COUNTED.ipadic IPADIC_DIR SOURCES_NOTE OUT SKK-JISYO...

Writes the word-frequency table the dictionary builder orders candidates by:
how often each (reading, word) pair occurs in the counted text, keyed as the
dictionary keys it (see words.keys), one row a pair:

    READING <TAB> WORD <TAB> COUNT

READING is hiragana, with the okurigana letter at the end for a verb's or an
adjective's stem; WORD the candidate; both UTF-8.

The words are UniDic's short units (COUNTED.unidic), as a writer converts them:
nouns, suffixes and prefixes by the kana of their form, inflected forms by
theirs, so a noun and an inflected form typed the same are counted the same
way. IPADIC's analysis of the same text (COUNTED.ipadic) adds its pairs for the
words UniDic never produced (longer nouns that UniDic cuts in two: 文字列);
both count occurrences in the same text, so they are on one scale. COUNT 0 marks a pair the text
never showed but that IPADIC (the CSV sources in IPADIC_DIR, EUC-JP) knows; such
rows are written only for readings that SKK gives more than one candidate, the
only place where they change an order. Rows come sorted by reading, then by
count (highest first), then by word, so a regenerated table diffs cleanly.
SOURCES_NOTE is a file whose lines become the table's '#' header.
"""
import collections
import glob
import os
import sys

import words


def skk_candidates(paths):
    """{reading: set of candidates} of the SKK dictionaries (EUC-JP)."""
    lines = collections.defaultdict(set)
    for path in paths:
        with open(path, encoding="euc_jp", errors="replace") as f:
            for line in f:
                if line.startswith(";") or " /" not in line:
                    continue
                reading, cands = line.rstrip("\n").split(" /", 1)
                for c in cands.split("/"):
                    c = c.split(";", 1)[0]
                    if c:
                        lines[reading].add(c)
    return lines


def ipadic_keys(ipadic_dir):
    """The dictionary keys of every content word IPADIC lists."""
    known = set()
    for path in glob.glob(os.path.join(ipadic_dir, "*.csv")):
        with open(path, encoding="euc_jp", errors="replace") as f:
            for line in f:
                fields = line.rstrip("\n").split(",")
                if len(fields) < 12:
                    continue
                surface, features = fields[0], fields[4:]
                cls = words.word_class(features)
                if cls is None or not any(words.is_kanji(c) for c in surface):
                    continue
                kana = words.to_hiragana(features[7])
                if kana and words.in_shift_jis(surface):
                    known.update(words.keys(cls, surface, kana))
    return known


def count_keys(analysis, read_words):
    """Counter of the keys of the words read_words finds in the analysis, and
    the number of words."""
    counts = collections.Counter()
    occurrences = 0
    with open(analysis, encoding="utf-8") as f:
        for cls, surface, kana in read_words(f):
            occurrences += 1
            for key in words.keys(cls, surface, kana):
                counts[key] += 1
    return counts, occurrences


def main():
    if len(sys.argv) < 7:
        sys.exit("usage: count_words.py COUNTED.unidic COUNTED.ipadic IPADIC_DIR SOURCES_NOTE OUT "
                 "SKK-JISYO...")
    unidic, ipadic, ipadic_dir, note, out = sys.argv[1:6]
    counts, occurrences = count_keys(unidic, words.short_units)
    ipadic_counts, ipadic_occurrences = count_keys(ipadic, words.words)
    unidic_words = {word for _, word in counts}
    added = collections.Counter({key: n for key, n in ipadic_counts.items()
                                 if key[1] not in unidic_words})
    counts.update(added)
    seen = len(counts)
    skk = skk_candidates(sys.argv[6:])
    for key in ipadic_keys(ipadic_dir):
        reading, word = key
        if key not in counts and len(skk.get(reading, ())) > 1 and word in skk[reading]:
            counts[key] = 0
    with open(note, encoding="utf-8") as f:
        header = [line.rstrip("\n") for line in f]
    rows = sorted(counts.items(), key=lambda kv: (kv[0][0], -kv[1], kv[0][1]))
    with open(out, "w", encoding="utf-8") as f:
        for line in header:
            f.write("# " + line if line else "#")
            f.write("\n")
        f.write(f"# {occurrences} short units counted (UniDic), {seen} pairs seen, of them "
                f"{len(added)} from IPADIC's {ipadic_occurrences} words for words UniDic never "
                f"made; {len(counts) - seen} more that only IPADIC knows (count 0).\n")
        for (reading, word), n in rows:
            f.write(f"{reading}\t{word}\t{n}\n")
    print(f"{occurrences} short units, {seen} pairs seen ({len(added)} from IPADIC), "
          f"{len(counts)} rows written to {out}")


if __name__ == "__main__":
    main()
