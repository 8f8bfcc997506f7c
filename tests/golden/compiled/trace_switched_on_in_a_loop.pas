{ A routine called from a loop switches tracing on: from then on every step
  is traced, also the calls of a routine that has a compiled form (a loop
  that calls a routine without one stays on the tree). }
procedure debugon(x: integer);
begin
  trace(10)
end;
function twice(n: integer): integer;
begin
  result := n * 2
end;
var i, s: integer;
begin
  s := 0;
  for i := 1 to 3 do
  begin
    if i = 2 then debugon(0);
    s := s + twice(i)
  end;
  trace(0);
  writeln(s)
end.
