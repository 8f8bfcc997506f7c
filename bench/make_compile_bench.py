#!/usr/bin/env python3
"""Writes the same generated program of about 55,000 lines as
compile55k.pas and compile55k.lua into the folder given: 5,000 functions of
eleven lines, and a main block that calls one. The run is almost all
compilation (tolvar: parse and translation; lua: its compiler)."""
import os
import sys

d = sys.argv[1]
count = 5000
pas, lua = [], []
for i in range(count):
    pas.append(f"""function f{i}(a, b: integer): integer;
var x, y: integer;
begin
  x := a * {i % 97 + 2} + b;
  y := x mod 7;
  if x > y then
    result := x - y
  else
    result := y - x;
  while x > 100 do x := x div 2;
  result := result + x
end;
""")
    lua.append(f"""function f{i}(a, b)
  local x = a * {i % 97 + 2} + b
  local y = x % 7
  local result
  if x > y then
    result = x - y
  else
    result = y - x
  end
  while x > 100 do x = x // 2 end
  return result + x
end
""")
pas.append("begin\n  writeln(f17(3, 4))\nend.\n")
lua.append("print(f17(3, 4))\n")
with open(os.path.join(d, "compile55k.pas"), "w") as f:
    f.write("".join(pas))
with open(os.path.join(d, "compile55k.lua"), "w") as f:
    f.write("".join(lua))
