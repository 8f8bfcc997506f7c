{ copy of a string or character from a 1-based index, at most count
  characters; copy of an array is a new array whose elements are copies:
  changing one never changes the source. }
var s: string; c: char; a, b: arrayofstring; n, m: arrayofinteger; i: integer;
  x, y: array[0..1] of char;
begin
  s := 'abcdef';
  writeln(copy(s, 3, 2), ' ', copy(s, 0), ' ', copy(s), ' ', copy(s, 4));
  writeln('[', copy(s, 6, 5), '] [', copy(s, 7, 1), '] [', copy(s, 2, 0), '] [', copy(s, 2, -1), ']');
  writeln(copy(s, -3, 2), ' ', copy(s, 1, 2147483647));
  c := 'q';
  writeln(copy(c), copy(c, 1, 1), '[', copy(c, 2), ']');
  setlength(a, 4);
  for i := 0 to 3 do a[i] := 'e' + inttostr(i);
  b := copy(a, 1, 2);
  writeln(length(b), ' ', b[0], ' ', b[1]);
  { a change through b never shows in a }
  delete(b[0], 1, 1);
  insert('<', b[1], 1);
  setlength(b[1], 2);
  writeln(a[1], ' ', a[2], ' ', b[0], ' ', b[1]);
  b := copy(a);
  writeln(length(b), ' ', b[3]);
  b := copy(a, 3);
  writeln(length(b), ' ', b[0]);
  writeln(length(copy(a, 4)), ' ', length(copy(a, 1, 0)), ' ', length(copy(a, -2, 1)));
  setlength(n, 3); n[2] := 42;
  m := copy(n, 2, 1);
  writeln(length(m), ' ', m[0]);
  n[0] := 10;
  m := copy(n, 0, 2);
  inc(m[0]);
  m[1] := 7;
  writeln(n[0], ' ', m[0], ' ', n[1], ' ', m[1]);
  x[0] := 'x'; x[1] := 'y';
  y := copy(x, 0, 2);
  y[0] := 'q';
  writeln(x[0], ' ', y[0]);
  { a number is neither a string nor an array }
  writeln(copy(5, 1, 1))
end.
