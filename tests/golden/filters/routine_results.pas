{ What the routine's sout does to each filter: sout starts empty and keeps
  the previous line's result when the routine does not assign it; filetest
  keeps the INPUT line when sout is not empty, numbered in six columns with
  a fourth argument that is not 0 (more digits than six: no padding);
  filefilter and textfilter take the fourth argument and ignore it. }
var d: string; calls: integer;
procedure empty(sin: string; var sout: string);
begin
  sout := ''
end;
procedure never(sin: string; var sout: string);
begin
end;
{ assigns only on lines with an 'e'; the others repeat the last result }
procedure some(sin: string; var sout: string);
begin
  calls := calls + 1;
  if pos('e', sin) > 0 then sout := uppercase(sin)
end;
procedure keepa(sin: string; var sout: string);
begin
  if pos('a', sin) > 0 then sout := 'x' else sout := ''
end;
procedure keepall(sin: string; var sout: string);
begin
  sout := 'x'
end;
var f: text; i: integer;
begin
  d := paramstr(1) + '/';
  writeln('-- leeres sout');
  filefilter(d + 'in.txt', '', @empty);
  filetest(d + 'in.txt', '', @empty);
  writeln('-- nie zugewiesen');
  filefilter(d + 'in.txt', '', @never);
  writeln('-- teilweise zugewiesen');
  filefilter(d + 'in.txt', '', @some);
  writeln(calls, ' Aufrufe');
  writeln('-- filetest');
  filetest(d + 'in.txt', '', @keepa);
  filetest(d + 'in.txt', '', @keepa, true);
  filetest(d + 'in.txt', '', @keepa, 0);
  filetest(d + 'in.txt', '', @keepa, 2);
  writeln('-- vierter Parameter bei filefilter und textfilter');
  filefilter(d + 'in.txt', '', @some, true);
  textfilter(d + 'in.txt', '', @keepall, true);
  writeln('-- sieben Stellen');
  assign(f, d + 'many.txt');
  rewrite(f);
  for i := 1 to 1000001 do
    if i >= 999999 then writeln(f, 'a', i) else writeln(f, 'b');
  close(f);
  filetest(d + 'many.txt', '', @keepa, true)
end.
