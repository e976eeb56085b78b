#!/usr/bin/env python3
"""count_words.py COUNTED_DIR IPADIC_DIR SOURCES_NOTE OUT SKK-JISYO...

Writes the word-frequency table the dictionary builder orders candidates by:
how often each (reading, word) pair occurs in the counted text, keyed as the
dictionary keys it (see words.keys), one row a pair:

    READING <TAB> WORD <TAB> COUNT

READING is hiragana, with the okurigana letter at the end for a verb's or an
adjective's stem; WORD the candidate; both UTF-8.

COUNTED_DIR holds two analyses of each counted package: PACKAGE.unidic and
PACKAGE.ipadic. The words are UniDic's short units, as a writer converts them:
nouns, suffixes and prefixes by the kana of their form, inflected forms by
theirs, so a noun and an inflected form typed the same are counted the same
way. IPADIC's analysis of the same text adds its pairs for the words UniDic
never produced (longer nouns that UniDic cuts in two).

COUNT is a pair's occurrences times the number of packages that show it to the
power 1.5 (rounded), computed alike for both analyses, so they are on one
scale: a word that one manual uses all the time (譜 in the music manual) does
not outrank one that every manual uses (不). COUNT 0 marks a pair the text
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


# How much a pair's spread over packages weighs against its occurrences
# (chosen by cross_validate.py on the counted packages).
SPREAD_POWER = 1.5


def spread_counts(per_package, power=SPREAD_POWER):
    """{key: occurrences × packages ** power} of per-package Counters."""
    total, packages = collections.Counter(), collections.Counter()
    for counts in per_package:
        total.update(counts)
        packages.update(counts.keys())
    return {key: max(1, round(n * packages[key] ** power)) for key, n in total.items()}


def read_packages(counted_dir):
    """{package: (UniDic Counter, IPADIC Counter, short units, IPADIC words)}
    of the analyses COUNTED_DIR/PACKAGE.unidic and PACKAGE.ipadic."""
    out = {}
    for path in sorted(glob.glob(os.path.join(counted_dir, "*.unidic"))):
        stem = path[: -len(".unidic")]
        unidic, units = count_keys(path, words.short_units)
        ipadic, ipadic_words = count_keys(stem + ".ipadic", words.words)
        out[os.path.basename(stem)] = (unidic, ipadic, units, ipadic_words)
    if not out:
        sys.exit(f"count_words.py: no *.unidic in {counted_dir}")
    return out


def zero_count_pairs(ipadic_dir, skk_paths):
    """The pairs IPADIC knows for readings SKK gives more than one candidate."""
    skk = skk_candidates(skk_paths)
    return {(reading, word) for reading, word in ipadic_keys(ipadic_dir)
            if len(skk.get(reading, ())) > 1 and word in skk[reading]}


def table_counts(packages, known, power=SPREAD_POWER):
    """{key: count} of the packages (read_packages' values): UniDic's spread
    counts, IPADIC's for the words UniDic never made, 0 for the known pairs
    left. Also the number of pairs taken from IPADIC."""
    counts = spread_counts([p[0] for p in packages], power)
    unidic_words = {word for _, word in counts}
    added = {key: n for key, n in spread_counts([p[1] for p in packages], power).items()
             if key[1] not in unidic_words}
    counts.update(added)
    for key in known:
        counts.setdefault(key, 0)
    return counts, len(added)


def main():
    if len(sys.argv) < 6:
        sys.exit("usage: count_words.py COUNTED_DIR IPADIC_DIR SOURCES_NOTE OUT SKK-JISYO...")
    counted_dir, ipadic_dir, note, out = sys.argv[1:5]
    packages = list(read_packages(counted_dir).values())
    counts, added = table_counts(packages, zero_count_pairs(ipadic_dir, sys.argv[5:]))
    occurrences = sum(p[2] for p in packages)
    ipadic_occurrences = sum(p[3] for p in packages)
    seen = sum(1 for n in counts.values() if n)
    with open(note, encoding="utf-8") as f:
        header = [line.rstrip("\n") for line in f]
    rows = sorted(counts.items(), key=lambda kv: (kv[0][0], -kv[1], kv[0][1]))
    with open(out, "w", encoding="utf-8") as f:
        for line in header:
            f.write("# " + line if line else "#")
            f.write("\n")
        f.write(f"# {occurrences} short units counted (UniDic) in {len(packages)} packages, "
                f"{seen} pairs seen, of them {added} from IPADIC's {ipadic_occurrences} words "
                f"for words UniDic never made; {len(counts) - seen} more that only IPADIC knows "
                f"(count 0).\n")
        for (reading, word), n in rows:
            f.write(f"{reading}\t{word}\t{n}\n")
    print(f"{occurrences} short units, {seen} pairs seen ({added} from IPADIC), "
          f"{len(counts)} rows written to {out}")


if __name__ == "__main__":
    main()
