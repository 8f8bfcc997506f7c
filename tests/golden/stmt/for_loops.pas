{ The loop counts with its own copy of the counter: both bounds are
  computed once, the body may change the variable, and after the loop the
  variable holds the end value plus the step (or the start value when the
  body never ran). }
var i, n: integer; c: char; b: boolean;
function bound(k: integer): integer;
begin
  write('[bound ', k, '] ');
  result := k
end;
begin
  for i := 1 to 3 do write(i); writeln(' i=', i);
  for i := 3 to 1 do write(i); writeln(' i=', i);
  for i := 3 downto 1 do write(i); writeln(' i=', i);
  for i := 1 downto 3 do write(i); writeln(' i=', i);
  for i := 5 to 5 do write(i); writeln(' i=', i);
  for i := 1 to 3 do begin write(i); i := 10 end; writeln(' i=', i);
  n := 3;
  for i := 1 to n do begin n := 1; write(i) end; writeln(' n=', n, ' i=', i);
  for i := bound(1) to bound(2) do write(i, ' '); writeln;
  for c := 'x' to 'z' do write(c); writeln(' c=', c);
  for b := false to true do write(b); writeln(' b=', b);
  for i := -2 to 2 do write(i, ' '); writeln;
  for i := 2147483645 to 2147483647 do write(i, ' ');
  writeln('not reached')
end.
