var i: integer;
begin
  writeln('paramcount ', paramcount);
  for i := 0 to 10 do writeln(i, ' [', paramstr(i), ']')
end.
