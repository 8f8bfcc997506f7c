{ The pattern trace: short lines at level 1, long lines at level 2, to the
  console and to a trace file. }
var p, l: integer; f: text; line: string;
begin
  debug(1);
  writeln(mat('xabc', [alt(['a', 'ab']), 'c'], p, l));
  debug(2);
  writeln(mat('xabc', [alt(['a', 'ab']), 'c'], p, l));
  writeln(mat('ab', [star('a', false), 'b'], p, l));
  writeln(mat('a(b)', [lpos(1), bal('/(/)')], p, l));
  debug(12);
  writeln(mat('abcd', [arb, 'c'], p, l));
  debug(-1);
  writeln(mat('abcd', [arb, 'c'], p, l), ' (no trace)');
  trace(1, paramstr(1) + '/trace.txt');
  writeln(mat('ab', [any('ab'), 'b'], p, l));
  trace(0);
  assign(f, paramstr(1) + '/trace.txt');
  reset(f);
  while not eof(f) do begin readln(f, line); writeln('file: ', line) end;
  close(f);
  trace(1, paramstr(1) + '/missing/trace.txt');
  writeln('not reached');
end.
