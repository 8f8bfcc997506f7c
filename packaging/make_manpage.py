#!/usr/bin/env python3
"""Makes a manual page (man(7) roff) out of the Markdown guides.

    make_manpage.py PAGE SOURCE_DIR VERSION DOC_DIR OUTPUT

PAGE is `tolvar` or `vorlixide`; PAGES below says which guides, or which
section of a guide, make up each part of the page, so the manual pages say
what the guides say and nothing is written twice. DOC_DIR is where the
guides are installed, named under SEE ALSO (the build passes a placeholder
that install_manpages.cmake fills in).

The Markdown the guides use: headings, paragraphs, `code`, **bold**,
*emphasis*, links, images, lists, tables, fenced and indented code blocks
(the example blocks of docs/README.md get a short label). The page is plain
ASCII: every other character is written as a groff escape, so it renders
the same in any locale.
"""
import re
import sys

# Each part is (heading, file, section, what):
#   heading  the page's section heading; None: the guide's own title
#   section  the `## ` section of the file to take; None: the whole file
#   what     "code": its first code block only; "text": all but that block;
#            "all": everything; a list: everything but these `## ` sections
PAGES = {
    "tolvar": {
        "name": "interpreter for a small Pascal dialect with a pattern engine",
        "parts": [
            ("SYNOPSIS", "README.md", "Usage", "code"),
            ("DESCRIPTION", "README.md", "Usage", "text"),
            (None, "docs/getting-started.md", None, ["Building"]),
            (None, "docs/language.md", None, "all"),
            (None, "docs/builtins.md", None, "all"),
            (None, "docs/patterns.md", None, "all"),
        ],
        "see_also": ["vorlixide(1)"],
    },
    "vorlixide": {
        "name": "desktop window that writes and runs tolvar scripts",
        "parts": [
            ("SYNOPSIS", None, None, "vorlixide"),
            (None, "docs/vorlixide.md", None, "all"),
        ],
        "see_also": ["tolvar(1)"],
    },
}

# Labels of the example blocks (see docs/README.md); other blocks get none.
BLOCK_LABELS = {
    "file": "File {}:",
    "expect": "The file {} afterwards:",
    "input": "Input:",
    "output": "Output:",
    "session": "At the prompt:",
}


# Characters beyond Latin-1 as groff glyphs that also render on a plain
# ASCII terminal; Latin-1 letters have ASCII forms in groff already.
GLYPHS = {"\u2026": "\\&...", "\u2190": "\\(<-", "\u2192": "\\(->", "\u2212": "\\-",
          "\u2013": "\\(en", "\u2014": "\\(em", "\u201C": "\\(lq", "\u201D": "\\(rq"}


def roff_escape(text):
    """Text as roff input: backslashes, minus signs and non-ASCII escaped."""
    out = []
    for ch in text:
        if ch == "\\":
            out.append("\\e")
        elif ch == "-":
            out.append("\\-")
        elif ch in GLYPHS:
            out.append(GLYPHS[ch])
        elif ord(ch) > 127:
            out.append("\\[u%04X]" % ord(ch))
        else:
            out.append(ch)
    return "".join(out)


def line_start(line):
    """Guards a line that would start with a control character or blank."""
    line = line.lstrip(" ")
    return "\\&" + line if line.startswith((".", "'")) else line


INLINE = re.compile(
    r"(?P<code>`+)(?P<codetext>.+?)(?P=code)"
    r"|!\[(?P<alt>[^\]]*)\]\([^)]*\)"
    r"|\[(?P<link>[^\]]+)\]\((?P<url>[^)]*)\)"
    r"|\*\*(?P<bold>.+?)\*\*"
    r"|(?<![\w*])\*(?P<em>[^*\s][^*]*?)\*(?!\w)"
    r"|\\(?P<escaped>[\\`*_\[\]#|<>-])", re.S)


def inline(text):
    """Markdown inline markup as roff font changes; literal code in bold."""
    out, pos = [], 0
    for m in INLINE.finditer(text):
        out.append(roff_escape(text[pos:m.start()]))
        pos = m.end()
        if m.group("code"):
            out.append("\\fB" + roff_escape(m.group("codetext").strip()) + "\\fR")
        elif m.group("alt") is not None:
            pass  # pictures do not show on a terminal
        elif m.group("link"):
            out.append(inline(m.group("link")))
            if re.match(r"https?://", m.group("url")):
                out.append(" <\\%" + roff_escape(m.group("url")) + ">")
        elif m.group("bold"):
            out.append("\\fB" + inline(m.group("bold")) + "\\fR")
        elif m.group("em"):
            out.append("\\fI" + inline(m.group("em")) + "\\fR")
        else:
            out.append(roff_escape(m.group("escaped")))
    out.append(roff_escape(text[pos:]))
    return "".join(out)


def plain(text):
    """Heading text: markup dropped, escaped."""
    return roff_escape(re.sub(r"`+|\*\*", "", re.sub(r"\[([^\]]+)\]\([^)]*\)", r"\1", text)))


def table_cells(line):
    """The cells of a table row; a | inside `code` belongs to the cell."""
    cells, cell, in_code = [], "", False
    for ch in line.strip().strip("|"):
        if ch == "`":
            in_code = not in_code
        if ch == "|" and not in_code:
            cells.append(cell.strip())
            cell = ""
        else:
            cell += ch
    cells.append(cell.strip())
    return cells


class Writer:
    """Turns Markdown lines into roff lines."""

    def __init__(self):
        self.lines = []

    def heading(self, level, text):
        if level == 1:
            self.lines.append('.SH "%s"' % plain(text).upper())
        else:
            self.lines.append('.SS "%s"' % plain(text))

    def code(self, lines, label=None):
        if label:
            self.lines += [".PP", line_start(inline(label))]
        self.lines += [".PP", ".RS 4", ".nf"]
        self.lines += ["\\&" + roff_escape(l) for l in lines]
        self.lines += [".fi", ".RE"]

    def text(self, lines):
        """Running text; its markup may span lines."""
        text = inline("\n".join(l.strip() for l in lines)).split("\n")
        return [line_start(l) for l in text if l]  # a picture alone leaves nothing

    def paragraph(self, lines):
        text = self.text(lines)
        if text:
            self.lines += [".PP"] + text

    def table(self, rows):
        """A row becomes a tagged paragraph: its first cell is the tag; the
        second is the text, further cells follow, named by their heading."""
        head, body = rows[0], rows[2:]  # rows[1] is the |---| line
        for row in body:
            self.lines += [".TP", line_start(inline(row[0]) or "\\&")]
            if len(row) > 1:
                self.lines.append(line_start(inline(row[1])))
            for title, cell in zip(head[2:], row[2:]):
                if cell:
                    self.lines += [".br", line_start(inline("%s: %s" % (title, cell)))]

    def markdown(self, lines, shift=0):
        """Writes Markdown lines; headings move up by shift levels."""
        i = 0
        while i < len(lines):
            line = lines[i]
            fence = re.match(r"^(`{3,})\s*(\w*)\s*(.*)$", line)
            if fence:
                end = i + 1
                while end < len(lines) and not lines[end].startswith(fence.group(1)):
                    end += 1
                kind, arg = fence.group(2), fence.group(3).strip()
                label = BLOCK_LABELS.get(kind)
                self.code(lines[i + 1:end], label.format("`%s`" % arg) if label else None)
                i = end + 1
            elif re.match(r"^#{1,6} ", line):
                level = len(line) - len(line.lstrip("#"))
                self.heading(max(1, level - shift), line[level:].strip())
                i += 1
            elif line.startswith("<!--"):
                while i < len(lines) and "-->" not in lines[i]:
                    i += 1
                i += 1
            elif line.startswith("    ") and (i == 0 or not lines[i - 1].strip()):
                end = i
                while end < len(lines) and (lines[end].startswith("    ") or not lines[end].strip()):
                    end += 1
                while not lines[end - 1].strip():
                    end -= 1
                self.code([l[4:] for l in lines[i:end]])
                i = end
            elif line.startswith("|"):
                end = i
                while end < len(lines) and lines[end].startswith("|"):
                    end += 1
                self.table([table_cells(l) for l in lines[i:end]])
                i = end
            elif re.match(r"^\s*([-*+]|\d+\.) ", line):
                m = re.match(r"^\s*([-*+]|\d+\.) (.*)$", line)
                end = i + 1
                while end < len(lines) and lines[end].startswith("  ") and lines[end].strip():
                    end += 1
                mark = "\\(bu" if m.group(1) in "-*+" else m.group(1)
                self.lines.append('.IP %s 4' % (mark if mark == "\\(bu" else '"%s"' % mark))
                self.lines += self.text([m.group(2)] + lines[i + 1:end])
                i = end
            elif line.strip():
                end = i + 1
                while end < len(lines) and lines[end].strip() and not re.match(
                        r"^(`{3,}|#{1,6} |\||\s*([-*+]|\d+\.) )", lines[end]):
                    end += 1
                self.paragraph(lines[i:end])
                i = end
            else:
                i += 1


def sections(lines):
    """Splits a guide into (title line, {## heading: lines}, order)."""
    parts, order, current = {None: []}, [None], None
    for line in lines:
        if line.startswith("## "):
            current = line[3:].strip()
            parts[current], order = [], order + [current]
        parts[current].append(line)
    return parts, order


def code_block(lines):
    """(start, end) of the first code block: fenced or indented."""
    for i, line in enumerate(lines):
        if line.startswith("```"):
            end = next(j for j in range(i + 1, len(lines)) if lines[j].startswith("```"))
            return i, end + 1, lines[i + 1:end]
        if line.startswith("    ") and line.strip() and not lines[i - 1].strip():
            end = i
            while end < len(lines) and lines[end].startswith("    "):
                end += 1
            return i, end, [l[4:] for l in lines[i:end]]
    raise SystemExit("no code block found")


def write_part(writer, source_dir, heading, file, section, what):
    if file is None:  # literal synopsis
        writer.heading(1, heading)
        writer.lines += [".B " + what]
        return
    with open("%s/%s" % (source_dir, file), encoding="utf-8") as f:
        lines = f.read().split("\n")
    parts, order = sections(lines)
    if section is not None:
        if section not in parts:
            raise SystemExit("%s has no section '## %s'" % (file, section))
        lines = parts[section][1:]
    if what in ("code", "text"):
        start, end, code = code_block(lines)
        writer.heading(1, heading)
        if what == "code":
            writer.lines += [".nf"] + [roff_escape(l.strip()) for l in code] + [".fi"]
        else:
            writer.markdown(lines[:start] + lines[end:], shift=1)
        return
    if isinstance(what, list):
        lines = [l for name in order if name not in what for l in parts[name]]
    writer.markdown(lines)


def manpage(page, source_dir, version, doc_dir):
    layout = PAGES[page]
    writer = Writer()
    writer.lines += [
        '.\\" Made from the guides by make_manpage.py; edit the guides instead.',
        '.TH %s 1 "" "tolvar %s" "User Commands"' % (page.upper(), version),
        ".nh  \\\" names and quoted messages stay whole",
        ".SH NAME",
        "%s \\- %s" % (page, roff_escape(layout["name"])),
    ]
    for part in layout["parts"]:
        write_part(writer, source_dir, *part)
    writer.heading(1, "See also")
    writer.lines += [".PP", ",\n".join(".BR " + ref.replace("(", " (") for ref in layout["see_also"])]
    writer.lines += [".PP", "The guides as Markdown, with the same examples:",
                     ".RS 4", ".I " + roff_escape(doc_dir), ".RE"]
    return "\n".join(writer.lines) + "\n"


def main(argv):
    if len(argv) != 6 or argv[1] not in PAGES:
        sys.stderr.write(__doc__)
        return 2
    text = manpage(*argv[1:5])
    with open(argv[5], "w", encoding="ascii") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
