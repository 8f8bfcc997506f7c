{ A script that starts with a UTF-8 byte order mark: the mark is passed
  over, in both text modes. }
begin
  writeln(length('äb'))
end.
