{ Every activation has its own frame: each depth keeps its own parameter
  and local, and the results are right at every depth. }
function fak(n: integer): integer;
var eigen: integer;
begin
  eigen := n;
  if n <= 1 then result := 1
  else result := n * fak(n - 1);
  writeln('fak(', eigen, ') = ', result)
end;
procedure abwaerts(n: integer; tiefe: string);
begin
  if n > 0 then begin
    abwaerts(n - 1, tiefe + '.');
    writeln(tiefe, n)
  end
end;
begin
  writeln(fak(10));
  abwaerts(3, '')
end.
