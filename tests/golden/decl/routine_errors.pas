{ Errors in routine headings and bodies are reported; the rest of the
  script still compiles and runs. }
type pint = ^integer;
procedure a(var p: pint);
begin
  writeln('a')
end;
procedure b(n: integer)
begin
  writeln('b ', n)
end;
procedure c;
writeln('ohne begin');
procedure d; forward
procedure d;
begin
  writeln('d')
end;
begin
  b(2);
  d
end.
