{ 1,000,000 calls in chains 100000 deep: the cost of a call must not grow
  with the depth it is made at. }
function down(n: integer): integer;
begin
  if n = 0 then result := 0 else result := down(n - 1) + 1
end;
var i, s: integer;
begin
  s := 0;
  for i := 1 to 10 do s := s + down(100000);
  writeln(s)
end.
