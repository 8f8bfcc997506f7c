{ The arguments of a call through a routine parameter call the same routine
  again with another routine: the running call keeps its own routine and
  its own parameter list. }
function one(a: integer): integer;
begin result := a end;
function three(a, b, c: integer): integer;
begin result := a + b + c end;
function nest(f: function(a, b, c: integer): integer; n: integer): integer;
begin
  if n = 0 then result := 100
  else result := f(nest(one, 0), 1, 2) + f(0, 0, n)
end;
begin
  writeln(nest(three, 7))
end.
