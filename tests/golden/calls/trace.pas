{ The call trace: entry with the stack of names, frame bases, one line per
  parameter, exit; built-in calls appear in the name stack too. A
  negative level leaves it off. }
var g: integer;
procedure p(k: integer);
begin
end;
procedure innen(var v: integer; s: string);
begin
end;
procedure ohne;
begin
end;
procedure aussen(q: procedure);
begin
  innen(g, 'text');
  q;
end;
begin
  trace(10);
  p(5);
  aussen(@ohne);
  trace(0);
  trace(-10);
  p(1);
  trace(0);
  writeln('fertig')
end.
