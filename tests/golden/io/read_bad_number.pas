{ Text that is not a number ends the run with a message naming it; what
  was written before, to the console and to files, is kept. }
var n: integer; f: text;
begin
  assign(f, paramstr(1) + '/teil.txt');
  rewrite(f);
  writeln(f, 'vor dem Fehler');
  readln(n);
  writeln('n = ', n);
  readln(n);
  writeln('nie erreicht')
end.
