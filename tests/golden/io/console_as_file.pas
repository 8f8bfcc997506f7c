{ A file assigned the empty name is the console: standard output after
  rewrite, standard input after reset. }
var aus, ein: text; s: string;
begin
  assign(aus, '');
  rewrite(aus);
  writeln(aus, 'auf die Konsole', 1:3);
  write(aus, 'ohne Zeilenende ');
  close(aus);
  writeln('danach');
  assign(ein, '');
  reset(ein);
  readln(ein, s);
  writeln('gelesen: ', s, ', eof = ', eof(ein));
  readln(ein, s);
  writeln('gelesen: ', s, ', eof = ', eof(ein))
end.
