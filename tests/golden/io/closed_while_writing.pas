{ A routine called while writeln evaluates its items may close the file:
  the next write reports that the file is not open for writing, and what
  was written before stays in the file. }
var f: text;
function shut: string;
begin
  close(f);
  result := 'x'
end;
begin
  assign(f, 'aus.txt');
  rewrite(f);
  writeln(f, 'eins');
  writeln(f, 'zwei ', shut, ' drei');
  writeln('nicht erreicht')
end.
