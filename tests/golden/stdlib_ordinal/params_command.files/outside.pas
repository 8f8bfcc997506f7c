begin
  writeln(paramstr(11))
end.
