{ A condition holds when its value is an ordinal other than 0 (an if also
  takes a character); else belongs to the nearest if; while tests before
  and repeat after each pass. }
var i, n: integer; b: boolean;
begin
  b := 3 > 2;
  if b then writeln('b holds');
  b := false;
  if b then writeln('never') else writeln('b does not hold');
  if 5 then writeln('5 holds');
  if -1 then writeln('-1 holds');
  if 0 then writeln('never') else writeln('0 does not hold');
  if 'a' then writeln('a character holds');
  if 1 then else writeln('never');
  if 0 then else writeln('only an else part');
  if 1 then if 0 then writeln('never') else writeln('inner else');
  if 0 then if 1 then writeln('never') else writeln('never');
  begin ; ; end;
  n := 0;
  while n > 0 do writeln('never');
  while b do writeln('never');
  b := true;
  while b do begin n := n + 1; b := n < 3 end;
  writeln('n=', n);
  repeat n := n + 10 until true;
  writeln('n=', n);
  repeat n := n - 1; write(n, ' ') until n mod 5 = 0;
  writeln;
  i := 0;
  repeat i := i + 1 until b = false;
  writeln('i=', i);
  i := 0;
  while i < 3 do i := i + 1;
  writeln('i=', i)
end.
