#!/usr/bin/env python3
"""Writes the manual pages (kinloft.1, kinloft-cli.1) from manpages.md.

usage: make-manpages.py SOURCE OUTDIR VERSION DATE

The source is a small part of Markdown, one page after another:
  # name(section) -- summary      a page begins
  ## TITLE                        a section
  - TERM: TEXT                    an item of a list (lines below it indented
                                  by two blanks continue it)
      text                        (four blanks) a line shown as it stands
  `code`, *argument*              bold, italic
  a line ending in a backslash    ends its line of output there
Paragraphs are separated by blank lines.
"""

import re
import sys
from pathlib import Path

PAGE = re.compile(r"^# ([a-z][a-z0-9-]*)\((\d)\) -- (.+)$")


def inline(text):
    """Markdown text to roff text, escapes first."""
    text = text.replace("\\", "\\e")

    def code(match):
        return "\\fB" + match.group(1).replace("-", "\\-") + "\\fR"

    text = re.sub(r"`([^`]+)`", code, text)
    text = re.sub(r"\*([^*]+)\*", r"\\fI\1\\fR", text)
    return text


def roff_line(text):
    """One line of output text; a leading dot or quote is not a request."""
    return "\\&" + text if text[:1] in (".", "'") else text


class Page:
    def __init__(self, name, section, summary):
        self.name = name
        self.section = section
        self.summary = summary
        self.lines = []


def convert(source):
    pages = []
    page = None
    in_preformatted = False
    for number, raw in enumerate(source.splitlines(), 1):
        line = raw.rstrip()
        match = PAGE.match(line)
        if match:
            page = Page(*match.groups())
            pages.append(page)
            continue
        if page is None:
            if line:
                sys.exit(f"line {number}: text before the first page")
            continue
        out = page.lines
        if line.startswith("    "):
            if not in_preformatted:
                out += [".PP", ".RS 4", ".nf"]
                in_preformatted = True
            out.append(roff_line(inline(line[4:])))
            continue
        if in_preformatted:
            out += [".fi", ".RE"]
            in_preformatted = False
        if not line:
            if out and out[-1] not in (".PP", ".TP") and not out[-1].startswith(".SH"):
                out.append(".PP")
        elif line.startswith("## "):
            if out and out[-1] == ".PP":
                out.pop()
            out.append('.SH "' + line[3:] + '"')
        elif line.startswith("- "):
            term, sep, text = line[2:].partition(": ")
            if not sep:
                sys.exit(f"line {number}: a list item without ': '")
            if out and out[-1] == ".PP":
                out.pop()
            out += [".TP", roff_line(inline(term)), roff_line(inline(text))]
        else:
            hard_break = line.endswith("\\")
            text = line[:-1].rstrip() if hard_break else line
            out.append(roff_line(inline(text.strip())))
            if hard_break:
                out.append(".br")
    if in_preformatted and page:
        page.lines += [".fi", ".RE"]
    return pages


def render(page, version, date):
    head = [
        f'.TH {page.name.upper()} {page.section} "{date}" "Kinloft {version}" "User Commands"',
        ".SH NAME",
        page.name.replace("-", "\\-") + " \\- " + inline(page.summary),
    ]
    body = page.lines
    while body and body[-1] == ".PP":
        body = body[:-1]
    return "\n".join(head + body) + "\n"


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__.splitlines()[2])
    source, outdir, version, date = sys.argv[1:]
    pages = convert(Path(source).read_text(encoding="utf-8"))
    if not pages:
        sys.exit(f"{source}: no page")
    Path(outdir).mkdir(parents=True, exist_ok=True)
    for page in pages:
        target = Path(outdir) / f"{page.name}.{page.section}"
        text = render(page, version, date)
        if not target.exists() or target.read_text(encoding="utf-8") != text:
            target.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
