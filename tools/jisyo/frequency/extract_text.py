#!/usr/bin/env python3
"""extract_text.py SOURCES TRAIN_OUT HELDOUT_OUT

Reads the Japanese documentation pages named in SOURCES (lines "PACKAGE GLOB"),
takes their running text (no markup, no <pre>/<code>/<script>/<style>), cuts it
into sentences and writes the sentences that hold Japanese, one a line.

Each page goes wholly to one part, chosen by a hash of its path: one page in
five is held out. Sentences are written once per part, and a held-out sentence
that also occurs in the counted part is dropped, so the held-out text is text
the counts never saw.
"""
import glob
import gzip
import html.parser
import os
import re
import sys
import zlib

# Code, commands and program output: not prose. (Only elements that always have
# an end tag: a void element here would never end.)
SKIPPED_TAGS = {"pre", "code", "script", "style", "screen", "programlisting", "tt", "kbd",
                "cmd", "sys", "var", "output"}
BREAK_TAGS = {"p", "div", "li", "td", "th", "h1", "h2", "h3", "h4", "h5", "h6", "br",
              "title", "dt", "dd", "tr", "section", "note", "item", "desc", "caption"}
JAPANESE = re.compile(r"[\u3041-\u3096\u30a1-\u30fa\u4e00-\u9fff]")
SENTENCE_END = re.compile(r"(?<=[。！？])")


class TextOf(html.parser.HTMLParser):
    """Collects the text outside the skipped tags, a line break at each block."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.parts = []
        self.skipping = 0

    def handle_starttag(self, tag, attrs):
        if tag in SKIPPED_TAGS:
            self.skipping += 1
        elif tag in BREAK_TAGS:
            self.parts.append("\n")

    def handle_endtag(self, tag):
        if tag in SKIPPED_TAGS:
            self.skipping = max(0, self.skipping - 1)
        elif tag in BREAK_TAGS:
            self.parts.append("\n")

    def handle_data(self, data):
        if not self.skipping:
            self.parts.append(data)


def read_page(path):
    opener = gzip.open if path.endswith(".gz") else open
    with opener(path, "rb") as f:
        return f.read().decode("utf-8", errors="replace")


def sentences(page):
    parser = TextOf()
    parser.feed(page)
    parser.close()
    for block in "".join(parser.parts).split("\n"):
        block = " ".join(block.split())
        for s in SENTENCE_END.split(block):
            s = s.strip()
            if s and JAPANESE.search(s):
                yield s


def pages(sources_file):
    found = []
    with open(sources_file, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].split()
            if len(line) != 2:
                continue
            for pattern in (line[1], line[1] + ".gz"):
                found.extend(p for p in glob.glob(pattern, recursive=True) if os.path.isfile(p))
    return sorted(set(found))


def is_held_out(path):
    return zlib.crc32(path.encode("utf-8")) % 5 == 0


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: extract_text.py SOURCES TRAIN_OUT HELDOUT_OUT")
    all_pages = pages(sys.argv[1])
    if not all_pages:
        sys.exit("extract_text.py: no pages found (are the documentation packages installed?)")
    counted, held = {}, {}
    for path in all_pages:
        part = held if is_held_out(path) else counted
        for s in sentences(read_page(path)):
            part.setdefault(s, None)
    for s in list(held):
        if s in counted:
            del held[s]
    for out, part in ((sys.argv[2], counted), (sys.argv[3], held)):
        with open(out, "w", encoding="utf-8") as f:
            for s in part:
                f.write(s + "\n")
    print(f"{len(all_pages)} pages; {len(counted)} sentences counted, {len(held)} held out")


if __name__ == "__main__":
    main()
