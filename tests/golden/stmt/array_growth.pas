{ Assigning beyond the end of an open array's element list extends it with
  empty slots; reading an empty slot yields nothing, reading beyond the end
  ends the run. }
var a: arrayofinteger; b: arrayofstring; i: integer;
begin
  a[0] := 10; a[1] := 11; a[2] := 12;
  a[10] := 1;
  writeln(a[0], ' ', a[2], ' ', a[10]);
  for i := 3 to 9 do write(a[i]);
  writeln;
  a[5] := 5;
  writeln(a[5], ' ', a[10]);
  b[2] := 'zwei';
  b[0] := 'null';
  writeln(b[0], ' ', b[2]);
  { a new slot takes the value as it is, here a character; a later
    character or string replaces it as in any string variable }
  b[3] := 'x'; write(b[3]);
  b[3] := 'y'; write(b[3]);
  b[3] := 'zz'; writeln(b[3]);
  write(b[1]);
  writeln;
  writeln(a[11]);
  writeln('not reached')
end.
