var x: integer;
var x: string;
begin
  x := 'zweite';
  writeln(x)
end.
