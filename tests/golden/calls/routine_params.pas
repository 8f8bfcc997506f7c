{ Routine parameters: the callee runs the routine passed at each call. In
  a call statement the routine is passed with @, in an expression a
  routine name suffices; the other parameters keep their own slots. }
procedure zweimal(q: procedure);
begin
  q; q
end;
procedure hallo;
begin
  writeln('hallo')
end;
procedure tschuess;
begin
  writeln('tschuess')
end;
procedure mitte(n: integer; q: procedure; m: integer);
begin
  write(n, ' ', m, ': ');
  q
end;
function anwenden(f: function(x: integer): integer; v: integer): integer;
begin
  result := f(v) + v
end;
function quadrat(x: integer): integer;
begin
  result := x * x
end;
function doppelt(x: integer): integer;
begin
  result := 2 * x
end;
begin
  zweimal(@hallo);
  zweimal(@tschuess);
  mitte(1, @hallo, 2);
  writeln(anwenden(quadrat, 5), ' ', anwenden(doppelt, 5));
  zweimal(5);
  writeln('nie erreicht')
end.
