{ 3. is the integer 3 and a period (passed over with the rest of the
  constant), 1..3 is a range, not a real }
const n = 3. ;
const m = 3.25;
var i: integer;
    a: array[1..3] of integer;
    r: real;
begin
  r := 3.14 * 2;
  writeln(r:0:2, ' ', 10.5:0:1, ' ', 7/2:0:1, ' ', m:0:2);
  writeln(n, ' ', n * 2, ' ', n div 2);
  writeln($1F, ' ', $ff, ' ', $7FFFFFFF, ' ', $0, ' ', 1+2, ' ', 10-3);
  a[1] := 10; a[2] := 20; a[3] := 30;
  for i := 1 to 3 do write(a[i], ' ');
  writeln(12)
end.
