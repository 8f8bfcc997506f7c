{ Ten million passes of a while loop with integer arithmetic. }
var i, s: integer;
begin
  i := 0;
  s := 0;
  while i < 10000000 do
  begin
    i := i + 1;
    s := (s + i) mod 1000003
  end;
  writeln(s)
end.
