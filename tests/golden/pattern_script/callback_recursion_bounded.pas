{ A routine called from a match that matches again, without end, ends
  with the recursion message after a bounded number of match entries
  (quickly, in little memory); the program's state before it is intact. }
var n: integer;
function deeper: boolean;
begin
  n := n + 1;
  result := mat('abc', [func(@deeper)]) = 1
end;
begin
  n := 0;
  writeln('start');
  writeln(mat('abc', [func(@deeper)]))
end.
