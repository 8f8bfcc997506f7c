{ Without a command, paramstr(i) is the process's parameter i + 1 (0 is
  the script) and empty beyond the last; paramcount counts the parameters
  after the script's own. }
var i: integer;
begin
  writeln(paramcount);
  for i := 0 to paramcount do writeln(i, ' [', paramstr(i), ']');
  writeln('[', paramstr(paramcount + 1), '] [', paramstr(99), '] [', paramstr(-1), ']')
end.
