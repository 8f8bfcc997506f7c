function fib(n: integer): integer;
begin
  if n < 2 then result := n else result := fib(n - 1) + fib(n - 2)
end;
begin
  writeln(fib(32))
end.
