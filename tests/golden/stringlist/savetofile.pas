{ savetofile writes one string a line, each ended by CR LF; it creates a
  new file, replaces an existing longer one completely, writes an empty file
  for an empty list and leaves no other file behind. }
program save;
var sl, empty: tstringlist;
    sr: tsearchrec;
    n: integer;
begin
  sl.add('eins');
  sl.add('');
  sl.add('dräi');
  sl.add(' mit blanks ');
  sl.savetofile(paramstr(1) + '/neu.txt');
  sl.savetofile(paramstr(1) + '/alt.txt');
  empty.savetofile(paramstr(1) + '/leer.txt');
  empty.savetofile(paramstr(1) + '/nichts.txt');
  writeln(sl.count, ' ', empty.count);
  n := findfirst(paramstr(1) + '/*', 63, sr);
  while n = 0 do
  begin
    if (sr.name <> '.') and (sr.name <> '..') and (sr.name <> 'neu.txt') and (sr.name <> 'alt.txt')
       and (sr.name <> 'leer.txt') and (sr.name <> 'nichts.txt') then
      writeln('unerwartet: ', sr.name);
    n := findnext(sr)
  end;
  findclose(sr)
end.
