{ After the outermost call of a recursion the value store has its former
  size again: a call after it starts its frame where one before it did. }
var n: integer;
function tief(k: integer): integer;
begin
  if k > 0 then result := tief(k - 1) + 1
end;
procedure leer;
begin
end;
begin
  trace(10); leer; trace(0);
  n := tief(50);
  trace(10); leer; trace(0);
  writeln(n)
end.
