{ Expression errors while compiling: a stray symbol is reported once by
  each of the three levels, then by the enclosing statement. The program
  still runs: an operator whose operand is missing reports "(1)Falscher
  Operand" and its assignment stores nothing, while a missing argument
  ends the run. }
var x: integer; s: string;
function f(n: integer): integer;
begin
  result := n + 1
end;
function g: integer;
begin
  result := 7
end;
begin
  x := 1 2;
  x := (x + 3;
  writeln(x);
  s := 'abc';
  x := f(1, 2) + f + g(1) + g() + g;
  writeln(x);
  writeln(@s[1]);
  x := x + y;
  writeln('x=', x);
  writeln(s[2] x);
  writeln('not reached')
end.
