{ A routine called from inside a match that changes a switch changes the
  next match, never the running one: the trace switched on inside a fast
  replace shows the whole text from the next match on, and ignore-case
  switched on inside a match gives the same result with and without the
  start scan (the trace turns the scan off). }
var n, l: integer;

procedure longtrace; begin trace(2) end;
procedure fold; begin ignorecase(1) end;
procedure anchored; begin anchor(1) end;

begin
  writeln(replace('abcabc', ['b', proc(@longtrace)], 'XXXXXXXXXXXXXXXXXXXXXXXX', true));
  trace(0);
  writeln('scan: ', mat('bBZ', ['b', proc(@fold), 'Z'], n, l), ' ', n, ' ', l);
  writeln('next: ', mat('bBZ', ['b', proc(@fold), 'Z'], n, l), ' ', n, ' ', l);
  ignorecase(0);
  trace(1);
  writeln('traced: ', mat('bBZ', ['b', proc(@fold), 'Z'], n, l), ' ', n, ' ', l);
  trace(0);
  ignorecase(0);
  writeln('anchor: ', mat('xab', ['a', proc(@anchored)], n, l), ' ', n, ' ', l);
  writeln('anchor next: ', mat('xab', ['a', proc(@anchored)], n, l), ' ', n, ' ', l);
  anchor(0)
end.
