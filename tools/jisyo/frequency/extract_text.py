#!/usr/bin/env python3
"""extract_text.py SOURCES UNPACKED_DIR OUT_DIR

Reads the Japanese documentation that SOURCES names (lines "PACKAGE PART
GLOB...", each GLOB inside the package's files as unpacked into
UNPACKED_DIR/PACKAGE), takes its running text (no markup, no
<pre>/<code>/<script>/<style>), cuts it into sentences and writes the sentences
that hold Japanese, one a line, to OUT_DIR/PART/PACKAGE.txt.

PART is "counted" (the text the word counts come from) or a held-out part
(any other name: text the counts never see, which the measure replays). A
package goes wholly to one part, so no page of a held-out package is ever
counted. A part holds a sentence once (in the first package that has it), and
a held-out sentence that also occurs in the counted part is dropped.

Pages are HTML or Mallard (.html, .htm, .xhtml, .page), plain text (any other
name), or a .jar/.zip whose HTML members are the pages; any of them may be
gzipped. Text is read as UTF-8, EUC-JP, ISO-2022-JP or Shift-JIS, whichever
decodes it without error; the paragraphs of plain text end at blank lines.
"""
import collections
import glob
import gzip
import html.parser
import os
import re
import sys
import zipfile

COUNTED = "counted"

# Code, commands and program output: not prose. (Only elements that always have
# an end tag: a void element here would never end.)
SKIPPED_TAGS = {"pre", "code", "script", "style", "screen", "programlisting", "tt", "kbd",
                "cmd", "sys", "var", "output"}
BREAK_TAGS = {"p", "div", "li", "td", "th", "h1", "h2", "h3", "h4", "h5", "h6", "br",
              "title", "dt", "dd", "tr", "section", "note", "item", "desc", "caption"}
MARKUP_SUFFIXES = (".html", ".htm", ".xhtml", ".page")
ARCHIVE_SUFFIXES = (".jar", ".zip")
JAPANESE = re.compile(r"[\u3041-\u3096\u30a1-\u30fa\u4e00-\u9fff]")
SENTENCE_END = re.compile(r"(?<=[。！？])")
TEXT_ENCODINGS = ("utf-8", "euc_jp", "iso2022_jp", "shift_jis")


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


def decode_text(raw):
    """Plain text in the first of TEXT_ENCODINGS that decodes it cleanly."""
    for encoding in TEXT_ENCODINGS:
        try:
            return raw.decode(encoding)
        except UnicodeDecodeError:
            continue
    return raw.decode("utf-8", errors="replace")


def split_sentences(blocks):
    for block in blocks:
        block = " ".join(block.split())
        for s in SENTENCE_END.split(block):
            s = s.strip()
            if s and JAPANESE.search(s):
                yield s


def markup_sentences(page):
    parser = TextOf()
    try:
        parser.feed(page)
        parser.close()
    except AssertionError:
        pass  # a malformed declaration ends the page where it stands
    return split_sentences("".join(parser.parts).split("\n"))


def text_sentences(text):
    """Paragraphs end at blank lines; a line break inside one joins Japanese
    directly (a wrapped Japanese line has no space) and other text by a space."""
    paragraphs, lines = [], []
    for line in text.splitlines() + [""]:
        line = line.strip()
        if line:
            lines.append(line)
            continue
        if lines:
            joined = lines[0]
            for nxt in lines[1:]:
                wide = ord(joined[-1]) > 0x2FFF and ord(nxt[0]) > 0x2FFF
                joined += nxt if wide else " " + nxt
            paragraphs.append(joined)
            lines = []
    return split_sentences(paragraphs)


def base_name(path):
    return path[:-3] if path.endswith(".gz") else path


def file_sentences(name, raw):
    """The sentences of one page, by the kind its name says."""
    if base_name(name).endswith(MARKUP_SUFFIXES):
        return markup_sentences(decode_text(raw))
    return text_sentences(decode_text(raw))


def read_raw(path):
    opener = gzip.open if path.endswith(".gz") else open
    with opener(path, "rb") as f:
        return f.read()


def page_sentences(path):
    if path.endswith(ARCHIVE_SUFFIXES):
        with zipfile.ZipFile(path) as archive:
            for member in sorted(archive.namelist()):
                if base_name(member).endswith(MARKUP_SUFFIXES):
                    raw = archive.read(member)
                    if member.endswith(".gz"):
                        raw = gzip.decompress(raw)
                    yield from file_sentences(member, raw)
        return
    yield from file_sentences(path, read_raw(path))


def read_sources(sources_file):
    """[(package, part, [glob, ...])] in the file's order."""
    out = []
    with open(sources_file, encoding="utf-8") as f:
        for line in f:
            fields = line.split("#", 1)[0].split()
            if not fields:
                continue
            if len(fields) < 3:
                sys.exit(f"extract_text.py: {sources_file}: want PACKAGE PART GLOB...: {line!r}")
            out.append((fields[0], fields[1], fields[2:]))
    return out


def package_pages(root, patterns):
    found = []
    for pattern in patterns:
        for p in (pattern, pattern + ".gz"):
            found.extend(q for q in glob.glob(os.path.join(root, p), recursive=True)
                         if os.path.isfile(q))
    return sorted(set(found))


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: extract_text.py SOURCES UNPACKED_DIR OUT_DIR")
    sources, unpacked, out_dir = sys.argv[1:]
    texts = []  # (part, package, [sentence, ...]) in the file's order
    seen = collections.defaultdict(set)  # part: its sentences
    report = []
    for package, part, patterns in read_sources(sources):
        pages = package_pages(os.path.join(unpacked, package), patterns)
        if not pages:
            sys.exit(f"extract_text.py: no pages of {package} under {unpacked}/{package}")
        text = []
        for path in pages:
            for s in page_sentences(path):
                if s not in seen[part]:
                    seen[part].add(s)
                    text.append(s)
        texts.append((part, package, text))
        report.append(f"  {package:28} {part:16} {len(pages):6} pages {len(text):7} sentences")
    counted = seen[COUNTED]
    for part, package, text in texts:
        os.makedirs(os.path.join(out_dir, part), exist_ok=True)
        with open(os.path.join(out_dir, part, package + ".txt"), "w", encoding="utf-8") as f:
            for s in text:
                if part == COUNTED or s not in counted:
                    f.write(s + "\n")
    print("\n".join(report))


if __name__ == "__main__":
    main()
