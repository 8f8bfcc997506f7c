{ Values that cannot be written are reported item by item; the other items
  are written. A file is only the target when it is the first item. }
type paar = record a, b: integer end;
var cs: set of char; arr: array[1..2] of integer; r: paar; f: text;
procedure p;
begin
end;
begin
  cs := ['a'];
  writeln('<', cs, '>');
  writeln('<', arr, '>');
  writeln('<', r, '>');
  writeln('<', p, '>');
  writeln('<', cs:5, '>');
  assign(f, paramstr(1) + '/aus.txt');
  rewrite(f);
  write('<', f, '>');
  writeln;
  close(f);
  writeln('weiter')
end.
