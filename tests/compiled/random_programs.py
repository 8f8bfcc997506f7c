#!/usr/bin/env python3
"""Random integer programs, run three ways: as tolvar runs them (routines and
loops in their compiled form), with TOLVAR_PLAIN_STORES=1 (compiled, but no
value changed in place) and with TOLVAR_TREE=1 (everything on the tree).
Standard output, standard error (faults name their line) and the exit status
must be the same.

Usage: random_programs.py TOLVAR [COUNT] [SEED]
A difference prints the program and both results, and the exit status is 1.
       random_programs.py --write DIR COUNT
writes COUNT programs into DIR (seeds for the fuzz target).
"""
import os
import random
import subprocess
import sys
import tempfile

GLOBALS = ["g1", "g2", "g3"]


class Gen:
    def __init__(self, rnd):
        self.r = rnd
        self.funcs = []  # (name, nparams, is_function)

    def literal(self):
        r = self.r
        choice = r.random()
        if choice < 0.75:
            return str(r.randint(0, 9))
        if choice < 0.97:
            return str(r.randint(10, 1000))
        return str(r.choice([2147483647, 1073741824, 65536, 46341]))

    def expr(self, names, depth=0):
        r = self.r
        if depth > 3 or r.random() < 0.3:
            return r.choice(names) if r.random() < 0.6 else self.literal()
        kind = r.random()
        if kind < 0.55:
            op = r.choice(["+", "-", "*", "div", "mod", "+", "-", "+", "-", "mod"])
            # a divisor is mostly a constant, so that most runs end normally
            right = str(r.randint(1, 9)) if op in ("div", "mod") and r.random() < 0.85 else self.expr(names, depth + 1)
            return f"({self.expr(names, depth + 1)} {op} {right})"
        if kind < 0.7:
            op = r.choice(["=", "<>", "<", "<=", ">", ">="])
            return f"({self.expr(names, depth + 1)} {op} {self.expr(names, depth + 1)})"
        if kind < 0.78:
            op = r.choice(["and", "or", "xor"])
            return f"({self.expr(names, depth + 1)} {op} {self.expr(names, depth + 1)})"
        if kind < 0.83:
            return f"(-{self.expr(names, depth + 1)})"
        if kind < 0.86:
            return f"(not {self.expr(names, depth + 1)})"
        funcs = [f for f in self.funcs if f[2]]
        if funcs:
            name, n, _ = r.choice(funcs)
            args = ["(" + r.choice(names) + " mod 4)"] + [self.expr(names, depth + 2) for _ in range(n - 1)]
            return f"{name}({', '.join(args)})"
        return self.literal()

    def cond(self, names):
        r = self.r
        op = r.choice(["<", "<=", ">", ">=", "=", "<>"])
        c = f"{self.expr(names, 2)} {op} {self.expr(names, 2)}"
        if r.random() < 0.2:
            c = f"({c}) and ({self.expr(names, 2)} < {self.literal()})"
        return c

    def stmts(self, names, writable, depth, loop, counters, indent, n=None):
        r = self.r
        out = []
        for _ in range(n if n is not None else r.randint(1, 4)):
            out.append(self.stmt(names, writable, depth, loop, counters, indent))
        return out

    def block(self, names, writable, depth, loop, counters, indent):
        body = self.stmts(names, writable, depth + 1, loop, counters, indent + "  ")
        return "begin\n" + ";\n".join(body) + "\n" + indent + "end"

    def stmt(self, names, writable, depth, loop, counters, indent):
        r = self.r
        k = r.random()
        pad = indent
        if depth > 2 or k < 0.4:
            return f"{pad}{r.choice(writable)} := {self.expr(names)}"
        if k < 0.52:
            s = f"{pad}if {self.cond(names)} then {self.block(names, writable, depth, loop, counters, indent)}"
            if r.random() < 0.5:
                s += f" else {self.block(names, writable, depth, loop, counters, indent)}"
            return s
        if k < 0.64 and counters:
            c = counters[0]
            rest = counters[1:]
            lo, hi = r.randint(-2, 3), r.randint(-1, 6)
            direction = "to" if r.random() < 0.7 else "downto"
            if direction == "downto":
                lo, hi = hi, lo
            body = self.block(names + [c], writable, depth, True, rest, indent)
            return f"{pad}for {c} := {lo} {direction} {hi} do {body}"
        if k < 0.72 and counters:
            c = counters[0]
            rest = counters[1:]
            body = self.stmts(names + [c], writable, depth + 1, True, rest, indent + "  ")
            return (f"{pad}{c} := 0;\n{pad}while ({c} < {r.randint(1, 6)}) and ({self.cond(names)}) do begin\n"
                    f"{indent}  {c} := {c} + 1;\n" + ";\n".join(body) + f"\n{pad}end")
        if k < 0.78 and counters:
            c = counters[0]
            rest = counters[1:]
            body = self.stmts(names + [c], writable, depth + 1, True, rest, indent + "  ")
            return (f"{pad}{c} := 0;\n{pad}repeat\n{indent}  {c} := {c} + 1;\n" + ";\n".join(body) +
                    f"\n{pad}until ({c} >= {r.randint(1, 5)}) or ({self.cond(names)})")
        if k < 0.84 and loop:
            return f"{pad}if {self.cond(names)} then " + r.choice(["break", "continue"])
        if k < 0.87:
            return f"{pad}if {self.cond(names)} then exit"
        procs = [f for f in self.funcs if not f[2]]
        if k < 0.95 and procs:
            name, n, _ = r.choice(procs)
            args = ["(" + r.choice(names) + " mod 4)"] + [self.expr(names, 2) for _ in range(n - 1)]
            return f"{pad}{name}({', '.join(args)})"
        # `show` writes, so what calls it stays on the tree: mostly only
        # the main block does.
        if "result" in names or "d" in names and r.random() < 0.8:
            return f"{pad}{r.choice(writable)} := {self.expr(names)}"
        return f"{pad}show"

    def routine(self, index):
        r = self.r
        is_function = r.random() < 0.6
        name = f"{'f' if is_function else 'p'}{index}"
        nparams = r.randint(1, 3)
        params = ["d"] + [f"a{i}" for i in range(1, nparams)]
        local_names = ["x", "y"]
        counters = ["i", "j", "k"]
        names = params + local_names + GLOBALS + (["result"] if is_function else [])
        writable = local_names + GLOBALS + params[1:] + (["result"] * 3 if is_function else [])
        body = self.stmts(names, writable, 0, False, counters, "  ", r.randint(2, 5))
        # recursion with a depth that shrinks
        if r.random() < 0.5:
            call = f"{name}(d - 1" + "".join(f", {self.expr(names, 2)}" for _ in range(nparams - 1)) + ")"
            rec = f"  if d > 0 then " + (f"result := result + {call}" if is_function else call)
            body.insert(r.randint(0, len(body)), rec)
        head = "function" if is_function else "procedure"
        sig = f"{head} {name}({', '.join(params)}: integer)" + (": integer;" if is_function else ";")
        src = f"{sig}\nvar x, y, i, j, k: integer;\nbegin\n" + ";\n".join(body) + "\nend;\n"
        self.funcs.append((name, nparams, is_function))
        return src

    def program(self):
        r = self.r
        parts = ["var g1, g2, g3, i, j, k, m: integer;\n",
                 "procedure show;\nbegin\n  writeln('show ', g1, ' ', g2, ' ', g3)\nend;\n"]
        for index in range(r.randint(1, 4)):
            parts.append(self.routine(index))
        names = GLOBALS + ["m"]
        main = [f"  g1 := {self.literal()}", f"  g2 := {self.literal()}", f"  g3 := {self.literal()}"]
        main += self.stmts(names, GLOBALS + ["m"], 0, False, ["i", "j", "k"], "  ", r.randint(2, 6))
        for name, n, is_function in self.funcs:
            # The first argument is the recursion depth: small, so that a
            # sanitizer build's smaller stack bound on the tree is not met.
            args = ", ".join([str(r.randint(0, 9))] + [self.literal() for _ in range(n - 1)])
            main.append(f"  writeln({name}({args}))" if is_function else f"  {name}({args})")
        main.append("  show")
        parts.append("begin\n" + ";\n".join(main) + "\nend.\n")
        return "".join(parts)


def run(tolvar, path, setting):
    env = dict(os.environ)
    env.pop("TOLVAR_TREE", None)
    env.pop("TOLVAR_PLAIN_STORES", None)
    env["TOLVAR_ENCODING"] = "cp1252"
    if setting:
        env[setting] = "1"
    p = subprocess.run([tolvar, path], capture_output=True, env=env, timeout=60, stdin=subprocess.DEVNULL)
    return p.returncode, p.stdout, p.stderr


def main():
    if sys.argv[1] == "--write":
        for n in range(int(sys.argv[3])):
            with open(os.path.join(sys.argv[2], f"compiled_{n}.pas"), "w") as f:
                f.write(Gen(random.Random(n)).program())
        return 0
    tolvar = os.path.abspath(sys.argv[1])
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 300
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else 1
    faults = 0
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "p.pas")
        for n in range(count):
            src = Gen(random.Random(seed * 100003 + n)).program()
            with open(path, "w") as f:
                f.write(src)
            compiled = run(tolvar, path, None)
            for setting in ("TOLVAR_TREE", "TOLVAR_PLAIN_STORES"):
                other = run(tolvar, path, setting)
                if compiled != other:
                    print(f"program {n} (seed {seed}) differs with {setting}=1:\n{src}")
                    print(f"compiled: {compiled}\n{setting}: {other}")
                    return 1
            faults += compiled[0] != 0
    # The programs must reach the interesting paths: some end with a fault.
    print(f"{count} programs agree ({faults} end with a fault)")
    if faults == 0 or faults == count:
        print("the generator no longer makes both kinds of run")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
