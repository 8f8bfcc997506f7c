{ length of strings and arrays; setlength cuts or grows a string variable
  (with blanks) or an array variable (with default elements). }
type tr = record a: integer end;
var s: string; c: char; a: arrayofstring; n: arrayofinteger; f: array[1..3] of integer;
  r: tr; i: integer;
begin
  s := 'abcdef';
  writeln(length(s), ' ', length(''), ' ', length('xy'));
  setlength(s, 3); writeln('[', s, '] ', length(s));
  setlength(s, 6); writeln('[', s, '] ', length(s));
  setlength(s, 0); writeln('[', s, '] ', length(s));
  writeln(length(a));
  setlength(a, 3); writeln(length(a), ' [', a[0], a[1], a[2], ']');
  a[1] := 'mitte';
  setlength(a, 2); writeln(length(a), ' ', a[1]);
  setlength(n, 4); writeln(length(n), ' ', n[0] + n[3]);
  writeln(length(f));
  setlength(f, 5); f[5] := 9; writeln(length(f), ' ', f[5]);
  { characters, numbers and records are neither strings nor arrays }
  c := 'x';
  writeln(length(c));
  i := length(r);
  setlength(c, 3);
  setlength(i, 3);
  writeln(c, ' ', i);
  { a literal is no variable: setlength changes a copy }
  for i := 1 to 2 do begin setlength('abc', 1); writeln('abc') end;
  setlength(s, -1)
end.
