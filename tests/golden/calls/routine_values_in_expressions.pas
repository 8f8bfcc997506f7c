{ A routine value as an argument of a function call inside an expression:
  with or without @. A call through a routine parameter runs the routine
  of its own frame, even when its arguments call the same routine again
  with another routine (the parameter is not rebound under the call). }
function dbl(x: integer): integer;
begin result := 2 * x end;
function sq(x: integer): integer;
begin result := x * x end;
function apply(f: function(x: integer): integer; w: integer): integer;
begin result := f(w) end;
function one(a: integer): integer;
begin result := a end;
function three(a, b, c: integer): integer;
begin result := a + b + c end;
function nest(f: function(a, b, c: integer): integer; n: integer): integer;
begin
  if n = 0 then result := 100
  else result := f(nest(@one, 0), 1, 2) + f(0, 0, n)
end;
function twice(g: function(x: integer): integer; w: integer): integer;
begin result := apply(g, w) + apply(@g, w) + g(apply(@sq, w)) end;
var v: integer;
begin
  v := apply(@dbl, 5); writeln(v);
  v := apply(dbl, 5); writeln(v);
  writeln(apply(@sq, 3) + apply(dbl, 1));
  writeln(nest(@three, 7));
  writeln(twice(@dbl, 3))
end.
