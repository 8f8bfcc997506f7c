{ insert and delete change the string variable in place; indexes outside
  the string insert at an end or delete nothing. }
var s: string; c: char; a: arrayofstring; i: integer;
procedure cut(var t: string);
begin
  delete(t, 1, 2)
end;
begin
  s := 'abc'; insert('XY', s, 2); writeln(s);
  s := 'abc'; insert('XY', s, 1); writeln(s);
  s := 'abc'; insert('XY', s, 0); writeln(s);
  s := 'abc'; insert('XY', s, -5); writeln(s);
  s := 'abc'; insert('XY', s, 4); writeln(s);
  s := 'abc'; insert('XY', s, 99); writeln(s);
  s := ''; insert('XY', s, 1); writeln(s);
  s := 'abc'; c := '-'; insert(c, s, 3); writeln(s);
  s := 'abc'; insert(s, s, 2); writeln(s);
  s := 'abc'; insert(7, s, 2); writeln(s);
  s := 'abc'; delete(s, 2, 1); writeln(s);
  s := 'abcdef'; delete(s, 1, 3); writeln(s);
  s := 'abcdef'; delete(s, 4, 99); writeln(s);
  s := 'abcdef'; delete(s, 0, 2); writeln(s);
  s := 'abcdef'; delete(s, 7, 1); writeln(s);
  s := 'abcdef'; delete(s, 2, 0); writeln(s);
  s := 'abcdef'; delete(s, 2, -3); writeln(s);
  s := 'abcdef'; delete(s, -1, 3); writeln(s);
  s := 'abcdef'; delete(s, 1, 2147483647); writeln('[', s, ']');
  s := 'abcdef'; cut(s); writeln(s);
  setlength(a, 2); a[1] := 'hallo'; delete(a[1], 2, 3); insert('i', a[1], 2); writeln(a[1]);
  { a character variable is turned into a new string: the change is lost }
  c := 'x'; delete(c, 1, 1); writeln(c);
  { a literal is no variable: the program text stays as it is }
  for i := 1 to 2 do begin delete('abc', 1, 1); insert('!', 'abc', 1); writeln('abc') end;
  insert('x', c, 1)
end.
