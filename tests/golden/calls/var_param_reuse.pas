{ A call keeps its forwarding reference for the next run. A recursive run
  of the same call, made while an outer run still holds it, gets one of
  its own: each level adds to its own caller's variable. The same call
  then binds other variables, of other frames, and strings. }
var total, k: integer;
    s: string;
procedure addup(var x: integer; d: integer);
var mine: integer;
begin
  mine := d;
  if d > 0 then addup(mine, d - 1);
  x := x + mine * 10
end;
procedure twice(var v: integer);
begin
  v := v * 2
end;
procedure append(var t: string; c: char);
begin
  t := t + c
end;
procedure locals;
var a, b: integer;
begin
  a := 1; b := 5;
  for k := 1 to 3 do begin twice(a); twice(b) end;
  writeln('locals: ', a, ' ', b)
end;
begin
  total := 0;
  addup(total, 3);
  writeln('addup: ', total);
  total := 0;
  addup(total, 0);
  writeln('addup again: ', total);
  locals;
  k := 3;
  twice(k); twice(total); twice(k);
  writeln('globals: ', k, ' ', total);
  s := '';
  for k := 1 to 3 do append(s, chr(96 + k));
  writeln('string: ', s)
end.
