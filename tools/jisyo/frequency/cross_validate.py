#!/usr/bin/env python3
"""cross_validate.py JISYO_TOOL WORK_DIR POWER...

Chooses how the word counts weigh a pair's spread over packages without looking
at the held-out packages: for each POWER (count_words.SPREAD_POWER; 0 is plain
occurrences), each counted package of at least MIN_UNITS short units is left
out in turn, the table is counted from the other counted packages, the
dictionary built from it with JISYO_TOOL (SKK-JISYO.* from $SKK_DIR, default
/usr/share/skk), and the left-out package's short units replayed through the
conversion. Prints the share shown at the first Space for each package left
out, and the mean over them (each package weighing alike, as a new kind of
document would).

WORK_DIR is make-frequency.sh's: its text/counted/PACKAGE.unidic and .ipadic.
About 20 seconds a package and power.
"""
import os
import subprocess
import sys
import tempfile

import count_words
import measure_conversion
import words

MIN_UNITS = 5000


def write_table(counts, path):
    with open(path, "w", encoding="utf-8") as f:
        for (reading, word), n in sorted(counts.items()):
            f.write(f"{reading}\t{word}\t{n}\n")


def first_space_share(lines, units):
    shown = sum(measure_conversion.keys_to_reach(lines, surface, kana) == 1
                for _, surface, kana in units)
    return 100 * shown / max(len(units), 1)


def main():
    if len(sys.argv) < 4:
        sys.exit("usage: cross_validate.py JISYO_TOOL WORK_DIR POWER...")
    tool, work = sys.argv[1:3]
    powers = [float(p) for p in sys.argv[3:]]
    skk_dir = os.environ.get("SKK_DIR", "/usr/share/skk")
    skk = [os.path.join(skk_dir, "SKK-JISYO." + n) for n in ("S", "M", "ML", "L")]
    counted_dir = os.path.join(work, "text", "counted")
    packages = count_words.read_packages(counted_dir)
    known = count_words.zero_count_pairs("/usr/share/mecab/dic/ipadic", skk)
    left_out = [name for name, p in packages.items() if p[2] >= MIN_UNITS]
    units = {}
    for name in left_out:
        with open(os.path.join(counted_dir, name + ".unidic"), encoding="utf-8") as f:
            units[name] = [u for u in words.short_units(f) if u[0] != words.OTHER]
    scratch = tempfile.mkdtemp(prefix="cross-validate-")
    for power in powers:
        shares = []
        for name in left_out:
            others = [p for other, p in packages.items() if other != name]
            counts, _ = count_words.table_counts(others, known, power)
            table = os.path.join(scratch, "table.tsv")
            write_table(counts, table)
            out = os.path.join(scratch, "dic")
            subprocess.run([tool, out] + skk + [table], check=True, stdout=subprocess.DEVNULL)
            shares.append(first_space_share(measure_conversion.load_dictionary(out), units[name]))
        print(f"power {power:4}: mean {sum(shares) / len(shares):5.2f}%  " +
              " ".join(f"{name} {share:.1f}" for name, share in zip(left_out, shares)), flush=True)


if __name__ == "__main__":
    main()
