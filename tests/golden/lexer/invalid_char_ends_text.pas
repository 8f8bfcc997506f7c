procedure ? p; begin writeln(1) end; writeln(2)
writeln(3)
