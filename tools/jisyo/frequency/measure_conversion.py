#!/usr/bin/env python3
"""measure_conversion.py DIC_DIR HELDOUT.unidic...|HELDOUT.ipadic...

Replays the content words of a MeCab analysis through a model of the editor's
conversion on DIC_DIR/jisyo.dic + jisyo.idx, and prints by word class the share
of occurrences whose word is shown at the first Space, within three keys, and
never. A .unidic analysis gives UniDic's short units, as a writer converts them
(nouns with suffixes and prefixes, adjectival nouns, verbs, adjectives; "all"
is those four, "other" the adverbs, adnominals and conjunctions); an .ipadic
one IPADIC's words (nouns, verbs, adjectives).

The model follows the editor: the word's whole kana are typed (one segment a
romaji unit, the okurigana letter being the unit's first romaji letter as
typed: shi, chi, tsu, fu, ji); Space looks up the reading of n segments, first
followed by the letter of segment n + 1 and then without it, for n from all the
segments down to one, each candidate shown with the kana after the reading.
Space steps through that sequence; Left moves to the first candidate of the
next shorter reading that has any. A word is reached in the fewest keys over
both ways, counting the first Space.
"""
import collections
import os
import struct
import sys

import words


def load_dictionary(dic_dir):
    """{reading: [candidate, ...]} of the lines the editor's search can reach:
    those inside the ranges jisyo.idx names."""
    with open(os.path.join(dic_dir, "jisyo.idx"), "rb") as f:
        idx = f.read()
    with open(os.path.join(dic_dir, "jisyo.dic"), "rb") as f:
        dic = f.read()
    records = [struct.unpack_from("<Hi", idx, i) for i in range(0, len(idx) - 5, 6)]
    lines = {}
    for (key, begin), (_, end) in zip(records, records[1:]):
        for raw in dic[begin:end].split(b"\n"):
            raw = raw.rstrip(b"\r")
            if b" " not in raw:
                continue
            reading, cands = raw.split(b" ", 1)
            if (reading[0] << 8 | reading[1]) != key:
                continue
            text = [c.decode("shift_jis") for c in cands.split(b"/")[1:-1]]
            lines.setdefault(reading.decode("shift_jis"), []).extend(text)
    return lines


def keys_to_reach(lines, surface, kana):
    """Keys from the first Space until surface is shown, or None."""
    segs = words.segments(kana)
    starts = [0]
    for text, _ in segs:
        starts.append(starts[-1] + len(text))
    blocks = []  # one a reading length that has candidates, longest first
    for n in range(len(segs), 0, -1):
        reading = kana[: starts[n]]
        rest = kana[starts[n]:]
        shown = []
        if n < len(segs):
            shown += [c + rest for c in lines.get(reading + segs[n][1], [])]
        shown += [c + rest for c in lines.get(reading, [])]
        if shown:
            blocks.append(shown)
    best = None
    before = 0  # candidates in the longer readings' blocks
    for i, shown in enumerate(blocks):
        if surface in shown:
            place = shown.index(surface)
            keys = 1 + place + min(before, i)  # Space through, or Left i times
            best = keys if best is None else min(best, keys)
        before += len(shown)
    return best


def main():
    analyses = sys.argv[2:]
    kinds = {os.path.splitext(a)[1] for a in analyses}
    if len(sys.argv) < 3 or len(kinds) != 1 or not kinds <= {".unidic", ".ipadic"}:
        sys.exit("usage: measure_conversion.py DIC_DIR HELDOUT.unidic...|HELDOUT.ipadic...")
    lines = load_dictionary(sys.argv[1])
    if kinds == {".unidic"}:
        read_words = words.short_units
        groups = (words.NOUN, words.ADJECTIVAL_NOUN, words.VERB, words.ADJECTIVE)
    else:
        read_words = words.words
        groups = (words.NOUN, words.VERB, words.ADJECTIVE)
    tally = collections.defaultdict(collections.Counter)
    misses = collections.Counter()
    for analysis in analyses:
        with open(analysis, encoding="utf-8") as f:
            for cls, surface, kana in read_words(f):
                keys = keys_to_reach(lines, surface, kana)
                for group in ("all", cls) if cls in groups else (cls,):
                    t = tally[group]
                    t["words"] += 1
                    t["first"] += keys == 1
                    t["three"] += keys is not None and keys <= 3
                    t["never"] += keys is None
                if keys != 1:
                    misses[(cls, kana, surface, keys)] += 1
    print(f"{'':10} {'words':>7} {'first Space':>12} {'within 3 keys':>14} {'never':>7}")
    for group in ("all",) + groups + ((words.OTHER,) if words.OTHER in tally else ()):
        t = tally[group]
        n = max(t["words"], 1)
        print(f"{group:10} {t['words']:7} {100 * t['first'] / n:11.1f}% "
              f"{100 * t['three'] / n:13.1f}% {100 * t['never'] / n:6.2f}%")
    if os.environ.get("MEASURE_MISSES"):
        for (cls, kana, surface, keys), n in misses.most_common(int(os.environ["MEASURE_MISSES"])):
            print(f"  {n:5} {cls:9} {kana} {surface} keys={keys}")


if __name__ == "__main__":
    main()
