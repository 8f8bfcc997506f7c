{ A million lines to the console: run with the output in a pipe or a file
  to see the cost of the block-wise console output. }
var i: integer;
begin
  for i := 1 to 1000000 do writeln('Zeile ', i)
end.
