#!/usr/bin/env python3
"""Writes large generated scripts into the folder given: compile time and
memory must grow linearly with their size.

  vars.pas       40,000 variable declarations
  procs.pas      20,000 procedures
  nested.pas     a type nested 20,000 arrays deep
  long_line.pas  20,000 statements on one line of about 160 KB
  begins.pas     4,000 unclosed `begin` on one line (bounded reports)
"""
import os
import sys

d = sys.argv[1]


def write(name, text):
    with open(os.path.join(d, name), "w") as f:
        f.write(text)


write("vars.pas", "var " + " ".join("v%d: integer;" % i for i in range(40000)) + "\nbegin v0 := 1 end.\n")
write("procs.pas", "".join("procedure p%d; begin end;\n" % i for i in range(20000)) + "begin p0 end.\n")
write("nested.pas", "var a: " + "array[1..1] of " * 20000 + "integer;\nbegin end.\n")
write("long_line.pas", "var x: integer; begin " + "x := x + 1; " * 13000 + "end.\n")
write("begins.pas", "begin " * 4000 + "\n")
