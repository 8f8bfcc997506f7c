{ An empty source name reads standard input to its end; with "+" as the
  target the output goes to the console too. A second filter finds the
  input at its end and writes nothing. }
procedure upper(sin: string; var sout: string);
begin
  sout := uppercase(sin)
end;
begin
  filefilter('', '+', @upper);
  writeln('-- noch einmal');
  filefilter('', '', @upper);
  writeln('-- Ende')
end.
