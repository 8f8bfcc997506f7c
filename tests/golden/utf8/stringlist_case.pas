{ A string list without letter case in UTF-8 folds by code point: Ärger
  finds ärger, the Kelvin sign finds k, sorting puts Äpfel beside äpfel,
  and in a list with case the bytes decide. The wildcard ? of findfirst
  stands for one character. }
var l: tstringlist; r: tsearchrec; i: integer;
begin
  l := tstringlist.create;
  l.add('ärger');
  l.add('Zebra');
  l.add('äpfel');
  l.add('k');
  l.add('ÖL');
  writeln(l.indexof('ÄRGER'), ' ', l.indexof('K'), ' ', l.indexof(chr(8490)), ' ', l.indexof('öl'), ' ', l.indexof('ol'));
  l.add('Äpfel');
  l.sort;
  for i := 0 to l.count - 1 do write(l[i], ' ');
  writeln;
  l.casesensitive := true;
  writeln(l.indexof('ÄRGER'), ' ', l.indexof('ärger'));
  l.add('x');
  l.clear;
  l.add('Grüße');
  l.savetofile(paramstr(1) + '/Grüße.txt');
  if findfirst(paramstr(1) + '/Gr??e.txt', 0, r) = 0 then writeln('gefunden: ', r.name);
  findclose(r)
end.
