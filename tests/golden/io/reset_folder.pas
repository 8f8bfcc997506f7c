{ reset on a folder ends the run with the file message, as loadfromfile
  does, instead of reading the folder as an empty file. }
var f: text;
begin
  writeln('vorher');
  assign(f, 'sub');
  reset(f);
  writeln(eof(f))
end.
