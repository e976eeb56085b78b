#!/usr/bin/env python3
"""Writes the seed corpus (fuzz/corpus) and the regression inputs that are
known by construction (fuzz/regressions): two bytes of document length, the
document, then one byte a key as fuzz_session.cpp maps them."""
import os
import struct

KEYS = {name: 95 + i for i, name in enumerate(
    "Enter Tab BS C-BS Left Right Up Down PgUp PgDn Home End C-t C-e C-c C-d C-v F2 y n Esc F1 C-i F4".split())}


def keys(*words):
    out = bytearray()
    for w in words:
        if w in KEYS:
            out.append(KEYS[w])
        else:  # typed text
            out += bytes(ord(c) - 0x20 for c in w)
    return bytes(out)


def entry(document, key_bytes):
    return struct.pack("<H", len(document)) + document + key_bytes


def lines(n):
    return b"".join(b"L%02d\r\n" % i for i in range(n))


KANJI = b"\x8a\xbf"
here = os.path.dirname(os.path.abspath(__file__))
seeds = {
    "corpus/typing-a-new-document": entry(b"", keys("Hello", "Enter", "Tab", "world", "BS", "BS", "Enter", "F2", "y")),
    "corpus/mixed-lines": entry(b"abc\r\n" + KANJI * 5 + b"\tx\ry\nz\r\n" + b"\x82\xa0\x9f\xfc\xe0\x40",
                                keys("Down", "Down", "End", "BS", "BS", "C-c", "Down", "C-v", "C-d", "Up", "C-v")),
    "corpus/full-rows": entry(b"a" * 77 + b"\r\n" + KANJI * 39 + b"\r\n" + b"g" * 71 + b"\tT",
                              keys("End", "q", "Down", "Home", "BS", "Down", "End", "Tab", "BS", "C-d")),
    "corpus/nearly-full": entry(b"z" * 15990, keys("C-e", "0123456789", "Enter", "abc", "F2", "y", "C-t", "C-c", "C-v")),
    "corpus/beyond-the-table": entry(b"\r\n" * 1100, keys("C-e", "x", "BS", "BS", "C-d", "PgUp", "Enter", "C-v")),
    "corpus/scrolling": entry(lines(40), keys(*["Down"] * 14, "C-c", *["Up"] * 11, "Enter", "C-v", "PgDn", "PgUp", "BS")),
    # A UTF-8 document with LF line ends and a variant form, edited and saved.
    "corpus/utf8-memo": entry("メモ\n10〜12時\n\n漢字".encode(), keys("Down", "End", "BS", "Enter", "x", "F2", "y", "Up", "C-d")),
    # Backspace after a wrapped line lets the next character move up.
    "regressions/backspace-pulls-a-character-onto-the-line-above": entry(b"a" * 77 + b"bcd", keys("Down", "BS", "BS")),
    # A document ending in a lead byte: it must not take the end marker's CR.
    "regressions/lone-lead-byte-at-the-end": entry(b"a\x82", keys("End", "x", "BS", "BS", "Enter")),
    # Cutting the top row's line when the line above ends at a wrapped TAB.
    "regressions/cut-on-the-top-row-below-a-wrapped-tab": entry(
        b"a" * 74 + b"\t\r\nb\r\n" + lines(15), keys(*["Down"] * 11, *["Up"] * 10, "C-d")),
    # Typing at column 0 of a TAB that wrapped: the letter fits on the line above.
    "regressions/typing-before-a-wrapped-tab": entry(b"ab\r\n" + b"a" * 74 + b"\tc", keys("Down", "Down", "x", "y")),
}
for name, data in seeds.items():
    with open(os.path.join(here, name), "wb") as f:
        f.write(data)
