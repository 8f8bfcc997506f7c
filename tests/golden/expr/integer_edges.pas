{ Index and width computations are defined for every 32-bit value: the
  extreme integers give the range fault or no padding, never an overflow. }
var a: array[1..3] of integer; b: arrayofinteger;
begin
  writeln('[', 1.5:-2147483647-1:-1, '] [', 1.5:2147483647:-1, '] [', 2:-2147483647-1, ']');
  writeln(length(copy('abc', -2147483647-1, 2147483647)), ' ', pos('', 'a'));
  setlength(b, 1);
  writeln(b[0]);
  writeln(a[-2147483647-1])
end.
