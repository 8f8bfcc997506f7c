{ Bad input to the filters: a routine whose parameters do not fit
  (string; var string) is reported once and nothing is done; a third
  argument that is no routine reports "Parameter falsch"; a missing source
  or a folder as source prints the not-found line and the script goes on,
  the target untouched. Names with blanks, quotes and non-ASCII bytes work.
  A target in a folder that does not exist ends the run, nothing written. }
var d: string;
procedure one(sin: string);
begin
  writeln('nie')
end;
procedure three(sin: string; var sout: string; var x: string);
begin
  writeln('nie')
end;
procedure swapped(var sin: string; sout: string);
begin
  writeln('nie')
end;
procedure numbers(sin: string; var sout: integer);
begin
  writeln('nie')
end;
procedure upper(sin: string; var sout: string);
begin
  sout := uppercase(sin)
end;
begin
  d := paramstr(1) + '/';
  filefilter(d + 'my file ''q''.txt', d + 'x1.txt', @one);
  textfilter(d + 'my file ''q''.txt', d + 'x2.txt', @three);
  filetest(d + 'my file ''q''.txt', d + 'x3.txt', @swapped);
  filefilter(d + 'my file ''q''.txt', d + 'x4.txt', @numbers);
  filefilter(d + 'my file ''q''.txt', d + 'x5.txt', d);
  writeln('-- fehlende Quelle');
  filefilter(d + 'fehlt.txt', d + 'x6.txt', @upper);
  filetest(d + 'folder', d + 'x7.txt', @upper);
  writeln('-- Namen');
  filefilter(d + 'my file ''q''.txt', d + 'neu ' + #228 + '.txt', @upper);
  filefilter(d + 'neu ' + #228 + '.txt', '', @upper);
  writeln('-- Ziel in fehlendem Ordner');
  filefilter(d + 'my file ''q''.txt', d + 'gibtsnicht/x8.txt', @upper);
  writeln('nicht erreicht')
end.
