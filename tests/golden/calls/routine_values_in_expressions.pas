{ A routine value as an argument of a function call inside an expression:
  with or without @, passed on from a routine parameter as well. }
function dbl(x: integer): integer;
begin result := 2 * x end;
function sq(x: integer): integer;
begin result := x * x end;
function apply(f: function(x: integer): integer; w: integer): integer;
begin result := f(w) end;
function twice(g: function(x: integer): integer; w: integer): integer;
begin result := apply(g, w) + apply(@g, w) + g(apply(@sq, w)) end;
var v: integer;
begin
  v := apply(@dbl, 5); writeln(v);
  v := apply(dbl, 5); writeln(v);
  writeln(apply(@sq, 3) + apply(dbl, 1));
  writeln(twice(@dbl, 3))
end.
