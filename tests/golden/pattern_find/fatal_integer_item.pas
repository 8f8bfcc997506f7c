{ An integer among the brackets ends the program through the engine's
  fatal error when the scan tests it: one line, one line read, end. }
var p: tpat; n: integer;
begin
  p := balquote([1, '('], [')', ')'], [], [], '/');
  writeln('built');
  n := mat('x(a)', p);
  writeln('not reached');
end.
