{ The counter of a for loop running up to the largest integer overflows
  after the last pass: the fault names the loop's line, in the compiled
  form and on the tree alike. }
var i, s: integer;
begin
  s := 0;
  for i := 2147483645 to 2147483647 do
    s := s + 1;
  writeln('nie erreicht')
end.
