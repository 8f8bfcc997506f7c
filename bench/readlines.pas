{ readlines: reads a text line by line and counts lines and characters.
  Usage: tolvar readlines.pas <text> }
var f: text; line: string; n, chars: integer;
begin
  n := 0; chars := 0;
  assign(f, paramstr(1));
  reset(f);
  while not eof(f) do
  begin
    readln(f, line);
    n := n + 1;
    chars := chars + length(line)
  end;
  close(f);
  writeln('lines=', n, ' chars=', chars)
end.
