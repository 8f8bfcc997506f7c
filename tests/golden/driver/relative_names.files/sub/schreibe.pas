{ Writes the file named by its argument, relative to the starting folder. }
var f: text;
begin
  assign(f, paramstr(1));
  rewrite(f);
  writeln(f, 'vom Kommando');
  close(f);
  writeln('geschrieben: ', paramstr(1))
end.
