{ A recursion that carries a growing string ends with the memory bound's
  message (the test runs with a bound of 300 MB). }
function f(s: string): string;
begin result := f(s + 'x') end;
var t: string;
begin
  t := f('ab');
  writeln('nie erreicht')
end.
