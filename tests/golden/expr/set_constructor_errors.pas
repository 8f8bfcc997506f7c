{ The first element fixes the element type; an element of the other type,
  or one that is not a literal or constant, is reported and left out. }
const n = 2;
var v: charset; i: integer;
begin
  i := 66;
  v := ['a', 1, 'b'];
  writeln('a' in v, 'b' in v, #1 in v);
  v := [1, 'a'..'c', n];
  writeln('a' in v, #1 in v, #2 in v);
  v := ['a'..5, 'z'];
  writeln('a' in v, 'z' in v);
  v := [i, 'q'];
  writeln('q' in v, 'B' in v);
  v := ['b', 'c' 'd'];
  writeln('b' in v)
end.
