#!/usr/bin/env python3
"""Runs the examples of a documentation file, or checks the built-in reference.

    check_docs.py run TOLVAR DOC.md
    check_docs.py reference TABLE.cpp BUILTINS.md

Example convention in docs/*.md (fenced blocks, the fence in column 0):

  ```pascal            a program; the next fenced block must be ```output
  ```pascal pending    shown and checked for an ```output block, not run yet
  ```pascal fragment   a piece of syntax, not a program: not run
  ```pascal utf-8      run in the UTF-8 text mode (TOLVAR_ENCODING=utf-8);
                       every other example runs in the Windows-1252 mode
  ```input             (optional, after ```pascal) standard input of the run
  ```output            what `tolvar example.pas` shows in a terminal: run
                       output, and compile messages and run-time faults
                       (standard error, in order with the output)
  ```file NAME         (before ```pascal or ```session) a file NAME made in the example's
                       folder before the run
  ```expect NAME       (after ```output) the file NAME after the run; its
                       CR LF line ends are compared as LF
  ```session           a console session as the user sees it: a line that
                       starts with ">" is a prompt followed by what the user
                       typed; every other line is the program's output

A fence of four or more backticks shows these blocks without running them.
Each example runs in a fresh folder that holds a copy of the interpreter, so
relative file names mean that folder wherever the interpreter looks them up.

The reference check reads the rows of the built-in table (registered or
not) and the level-3 headings of backticked names in the reference; see
reference() for what it demands.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

TIMEOUT = 30


class DocError(Exception):
    pass


def fenced_blocks(path):
    """Yields (line number, info words, content) for every fenced block.

    A fence is a run of three or more backticks in column 0; the block ends
    at a line of at least as many backticks, so a ````-fence can show ```.
    """
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    i = 0
    while i < len(lines):
        m = re.match(r"^(`{3,})([^`]*)$", lines[i])
        if not m:
            i += 1
            continue
        start, fence = i + 1, m.group(1)
        words = m.group(2).split()
        body = []
        i += 1
        while i < len(lines) and not re.match("^" + fence + "`*\\s*$", lines[i]):
            body.append(lines[i])
            i += 1
        if i == len(lines):
            raise DocError(f"{path}:{start}: fenced block is not closed")
        i += 1
        yield start, words, "".join(line + "\n" for line in body)


class Example:
    def __init__(self, line, kind, flags):
        self.line, self.kind, self.flags = line, kind, flags
        self.program = ""
        self.files = []      # (name, content) made before the run
        self.input = None
        self.output = None
        self.expects = []    # (name, content) compared after the run


def examples_of(path):
    """Groups the fenced blocks of a file into examples."""
    examples, files, current = [], [], None
    for line, words, body in fenced_blocks(path):
        kind = words[0] if words else ""
        where = f"{path}:{line}"
        if kind == "file":
            if len(words) != 2:
                raise DocError(f"{where}: ```file needs one file name")
            files.append((words[1], body))
            current = None
        elif kind == "pascal":
            flags = set(words[1:])
            if flags - {"pending", "fragment", "utf-8"}:
                raise DocError(f"{where}: unknown marker {flags}")
            current = Example(line, "pascal", flags)
            current.program, current.files, files = body, files, []
            examples.append(current)
        elif kind == "session":
            if set(words[1:]) - {"utf-8"}:
                raise DocError(f"{where}: unknown marker {set(words[1:])}")
            current = Example(line, "session", set(words[1:]))
            current.program, current.files, files = body, files, []
            examples.append(current)
            current = None
        elif kind in ("input", "output", "expect"):
            if current is None or "fragment" in current.flags:
                raise DocError(f"{where}: ```{kind} does not follow a ```pascal example")
            if kind == "input":
                if current.input is not None or current.output is not None:
                    raise DocError(f"{where}: ```input must come once, before ```output")
                current.input = body
            elif kind == "output":
                if current.output is not None:
                    raise DocError(f"{where}: second ```output for one example")
                current.output = body
            else:
                if len(words) != 2 or current.output is None:
                    raise DocError(f"{where}: ```expect NAME must follow the ```output block")
                current.expects.append((words[1], body))
        else:
            current = None  # any other block ends an example
    if files:
        raise DocError(f"{path}: ```file blocks at the end belong to no example")
    for ex in examples:
        if ex.kind == "pascal" and "fragment" not in ex.flags and ex.output is None:
            raise DocError(f"{path}:{ex.line}: example without an ```output block "
                           "(mark a piece of syntax with ```pascal fragment)")
    return examples


def run_in_folder(tolvar, args, stdin_text, files, encoding, merge_stderr=False):
    """Runs a copy of tolvar in a fresh folder in the given text mode;
    returns (stdout text, status, folder). With merge_stderr, standard error
    is part of that text."""
    work = tempfile.mkdtemp(prefix="tolvar-doc.")
    exe = os.path.join(work, "tolvar")
    shutil.copy2(tolvar, exe)
    for name, content in files:
        target = os.path.join(work, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "w", encoding="utf-8") as f:
            f.write(content)
    env = dict(os.environ, TOLVAR_ENCODING=encoding)
    proc = subprocess.run([exe] + args, cwd=work, env=env, input=stdin_text.encode("utf-8"),
                          stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT if merge_stderr else subprocess.PIPE,
                          timeout=TIMEOUT)
    err = (proc.stdout if merge_stderr else proc.stderr).decode("utf-8", "replace")
    if "Sanitizer" in err or "runtime error:" in err:
        shutil.rmtree(work, ignore_errors=True)
        raise DocError("sanitizer report:\n" + err)
    return proc.stdout.decode("utf-8", "replace"), proc.returncode, work


def program_output(raw):
    """The part of a script run that the docs show (see the module comment):
    all of it, the last line ended."""
    return raw if raw.endswith("\n") or raw == "" else raw + "\n"


def session_parts(transcript):
    """Splits a transcript into (typed standard input, expected stdout)."""
    typed, expected = [], []
    for line in transcript.split("\n")[:-1]:
        if line.startswith(">"):
            typed.append(line[1:] + "\n")
            expected.append(">")
        else:
            expected.append(line + "\n")
    return "".join(typed), "".join(expected)


def encoding_of(ex):
    """The text mode an example runs in."""
    return "utf-8" if "utf-8" in ex.flags else "cp1252"


def check(ex, tolvar):
    """Runs one example; returns a list of failure texts."""
    if ex.kind == "session":
        stdin_text, want = session_parts(ex.program)
        got, status, work = run_in_folder(tolvar, [], stdin_text, ex.files, encoding_of(ex))
        shutil.rmtree(work, ignore_errors=True)
        return [] if got == want else [diff_text(want, got)]
    files = ex.files + [("example.pas", ex.program)]
    raw, status, work = run_in_folder(tolvar, ["example.pas"], ex.input or "", files, encoding_of(ex),
                                      merge_stderr=True)
    try:
        problems = []
        got = program_output(raw)
        if got != ex.output:
            problems.append(diff_text(ex.output, got))
        for name, content in ex.expects:
            target = os.path.join(work, name)
            if not os.path.exists(target):
                problems.append(f"file {name} was not written")
                continue
            with open(target, "rb") as f:
                have = f.read().decode("utf-8", "replace").replace("\r\n", "\n")
            if have != content:
                problems.append(f"file {name}:\n" + diff_text(content, have))
        # 0 after a clean run, 1 after compile errors or a run-time fault;
        # anything else (a crash, a signal) is a fault of the interpreter.
        if status not in (0, 1):
            problems.append(f"exit status {status}")
        return problems
    finally:
        shutil.rmtree(work, ignore_errors=True)


def diff_text(want, got):
    import difflib
    lines = difflib.unified_diff(want.splitlines(True), got.splitlines(True),
                                 "shown in the docs", "printed by tolvar")
    return "".join(lines)


def run(tolvar, doc):
    examples = examples_of(doc)
    ran = pending = failed = 0
    for ex in examples:
        if "fragment" in ex.flags:
            continue
        if "pending" in ex.flags:
            pending += 1
            continue
        ran += 1
        try:
            problems = check(ex, tolvar)
        except (DocError, subprocess.TimeoutExpired) as e:
            problems = [str(e)]
        if problems:
            failed += 1
            print(f"FAIL {doc}:{ex.line}")
            for p in problems:
                print(p)
    print(f"{doc}: {ran} examples run, {failed} failed, {pending} pending")
    return 1 if failed else 0


def table_rows(table):
    """Every row of the built-in table, registered or not: {name: registered}.

    A row whose handler is nullptr is not registered yet (its routine belongs
    to a part still to come).
    """
    with open(table, encoding="utf-8") as f:
        text = f.read()
    m = re.search(r"kBuiltins\[\]\s*=\s*\{(.*?)\n\};", text, re.S)
    if not m:
        raise DocError(f"{table}: the table kBuiltins was not found")
    rows = {}
    for name, handler in re.findall(r'^\s*\{"([a-z_0-9]+)",\s*\w+,\s*(\w+)', m.group(1), re.M):
        rows[name] = rows.get(name, False) or handler != "nullptr"
    if not rows:
        raise DocError(f"{table}: no rows found in kBuiltins")
    return rows


def reference_entries(doc):
    """The entries of the reference: level-3 headings of backticked names.

    Returns ({name: (heading line, examples run, examples pending)}, problems).
    """
    with open(doc, encoding="utf-8") as f:
        lines = f.read().split("\n")
    entries, problems, names, counts = {}, [], [], [0, 0]

    def close_section():
        for n in names:
            entries[n] = entries[n][:1] + tuple(counts)

    for no, line in enumerate(lines, 1):
        if line.startswith("#"):
            close_section()
            names, counts = [], [0, 0]
        m = re.match(r"^### (`.*)$", line)
        if m:
            names = re.findall(r"`([^`]+)`", m.group(1))
            for n in names:
                if n in entries:
                    problems.append(f"{doc}:{no}: `{n}` is documented twice")
                entries[n] = (no, 0, 0)
        elif re.match(r"^```pascal\s*$", line):
            counts[0] += 1
        elif re.match(r"^```pascal\s+pending\s*$", line):
            counts[1] += 1
    close_section()
    return entries, problems


def reference(table, doc):
    """A built-in without an entry, an entry of a name that is no built-in, an
    entry without an example, and an entry with an example still pending each
    fail the check: every row of the table has its handler once the
    interpreter has started, so every example can run."""
    rows = table_rows(table)
    entries, problems = reference_entries(doc)
    for n in sorted(rows.keys() - entries.keys()):
        problems.append(f"built-in `{n}` has no entry in {doc}")
    for n, (line, run_count, pending) in sorted(entries.items()):
        if n not in rows:
            problems.append(f"{doc}:{line}: `{n}` is documented but is no built-in")
        elif run_count + pending == 0:
            problems.append(f"{doc}:{line}: `{n}` shows no example")
        elif pending:
            problems.append(f"{doc}:{line}: `{n}` has an example still pending: switch it on "
                            "(```pascal pending -> ```pascal)")
    for p in problems:
        print(p)
    print(f"{len(rows)} built-ins, {len(entries)} documented, {len(problems)} problems")
    return 1 if problems else 0


def main(argv):
    try:
        if len(argv) == 4 and argv[1] == "run":
            return run(argv[2], argv[3])
        if len(argv) == 4 and argv[1] == "reference":
            return reference(argv[2], argv[3])
    except DocError as e:
        print(e)
        return 1
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
