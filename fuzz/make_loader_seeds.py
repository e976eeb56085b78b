#!/usr/bin/env python3
"""Writes the seed corpus of the loader fuzzer (fuzz/loader-corpus): two bytes
each of jisyo.idx, jisyo.dic and document length, the three files, then
font.16, as loader_session.cpp reads them. The dictionaries are small ones in the format
the editor reads (see tests/support/dictionary_files.cpp)."""
import os
import struct


def dictionary(lines, terminator=True):
    groups = {}
    for text in lines:
        line = text if isinstance(text, bytes) else text.encode("cp932")
        line += b"\r\n"
        groups.setdefault(line[:2], []).append(line)
    dic = b""
    records = []
    for key in sorted(groups):
        records.append((key[0] << 8 | key[1], len(dic)))
        dic += b"".join(sorted(groups[key]))
    if terminator:
        records.append((0xFFFF, len(dic)))
    idx = b"".join(struct.pack("<Hi", key, offset) for key, offset in records)
    return idx, dic


def entry(idx, dic, font, document=b""):
    return struct.pack("<HHH", len(idx), len(dic), len(document)) + idx + dic + document + font


TINY = ["かんじ /漢字/感じ/幹事/", "かん /缶/", "かく /格/角/核/", "かk /書/描/", "にほんご /日本語/",
        "にほん /日本/"]
BLANK_FONT = bytes(320)
PATTERN_FONT = bytes((i * 37) & 0xFF for i in range(32 * 64))

SEEDS = {
    "tiny-dictionary": entry(*dictionary(TINY), BLANK_FONT),
    "patterned-glyphs": entry(*dictionary(TINY), PATTERN_FONT),
    "no-font": entry(*dictionary(TINY), b""),
    "one-candidate-lines": entry(*dictionary(["かんじ /漢字/", "かく /格/", "あい /愛/"]), BLANK_FONT),
    "last-line-without-line-end": entry(dictionary(TINY)[0], dictionary(TINY)[1][:-2], BLANK_FONT),
    "index-without-terminator": entry(*dictionary(TINY, terminator=False), BLANK_FONT),
    "long-candidate-list": entry(*dictionary(["かんじ /" + "/".join(["漢字", "感じ", "幹事", "監事", "莞爾"] * 20) + "/"]),
                                 BLANK_FONT),
    "empty-files": entry(b"", b"", b""),
    # Documents: Shift-JIS, and UTF-8 with LF line ends, a byte-order mark,
    # both forms of the variant pairs, and one that is refused.
    "shift-jis-document": entry(*dictionary(TINY), BLANK_FONT, "メモ\r\n〜です".encode("cp932")),
    "utf8-document": entry(*dictionary(TINY), BLANK_FONT, "メモ\n10〜12時−3\n".encode()),
    "utf8-document-with-mark": entry(*dictionary(TINY), BLANK_FONT, b"\xef\xbb\xbf" + "～￢￠\r\nx".encode()),
    "utf8-document-refused": entry(*dictionary(TINY), BLANK_FONT, "晴れ☀\n".encode()),
}

here = os.path.dirname(os.path.abspath(__file__))
folder = os.path.join(here, "loader-corpus")
os.makedirs(folder, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)
os.makedirs(os.path.join(here, "loader-regressions"), exist_ok=True)
