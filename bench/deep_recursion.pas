{ A function that calls itself a million times: the run ends with a
  clear message instead of a crash. }
function down(n: integer): integer;
begin
  if n = 0 then result := 0 else result := down(n - 1) + 1
end;
begin
  writeln(down(1000000))
end.
