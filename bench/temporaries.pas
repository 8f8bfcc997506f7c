{ Ten million iterations that each make and drop temporary integers,
  strings and reals: the process stays the same size throughout. }
var i, n: integer;
    s: string;
    r: real;
begin
  n := 0;
  for i := 1 to 10000000 do
  begin
    s := 'x' + chr(65 + i mod 26);
    r := i / 2;
    if s = 'xA' then n := n + 1
  end;
  writeln(n, ' ', r:0:1)
end.
