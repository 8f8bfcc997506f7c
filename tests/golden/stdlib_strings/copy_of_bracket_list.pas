{ copy of a bracket list computes each element once: the result holds
  values, which stay as they were when the variables change later. }
var i: integer; a: arrayofinteger; s: arrayofstring;
begin
  i := 4;
  a := copy([i + 1, 2, i * 3], 0, 3);
  writeln(length(a), ' ', a[0], ' ', a[1], ' ', a[2]);
  i := 0;
  inc(a[0]);
  writeln(a[0], ' ', a[2]);
  s := copy(['x' + inttostr(i), 'y'], 1);
  writeln(length(s), ' ', s[0]);
  writeln(length(copy([i, i, i], 1, 1)))
end.
