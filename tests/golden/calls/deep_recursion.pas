{ A recursion a million calls deep ends the run with a message; the
  interpreter then prompts again. }
var n: integer;
function tief(k: integer): integer;
begin
  if k = 0 then result := 0 else result := tief(k - 1) + 1
end;
begin
  writeln('vorher');
  n := tief(1000000);
  writeln('nie erreicht ', n)
end.
