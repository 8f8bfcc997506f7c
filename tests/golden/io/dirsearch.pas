{ findfirst/findnext/findclose over a folder: masks for directories (16)
  and hidden entries (2), wildcards * and ? in the last component, names
  in order, sizes and attributes; 0 while an entry is found. }
var dir: string; sr: tsearchrec; r, keinrecord: integer;
procedure liste(maske: string; attr: integer);
var r: integer;
begin
  writeln('-- ', maske, ' ', attr);
  r := findfirst(dir + '/' + maske, attr, sr);
  while r = 0 do begin
    writeln(sr.name, ' ', sr.size, ' ', sr.attr);
    r := findnext(sr)
  end;
  findclose(sr);
  writeln('Ende: ', r <> 0)
end;
begin
  dir := paramstr(1);
  liste('*.txt', 0);
  liste('*', 16);
  liste('*', 2);
  liste('*', 18);
  liste('?.dat', 0);
  liste('sub/*', 0);
  liste('b*.TXT', 0);
  r := findfirst(dir + '/a.txt', 0, sr);
  writeln('Jahr ab 2020: ', sr.time div 33554432 + 1980 >= 2020);
  findclose(sr);
  r := findfirst(dir + '/nix*', 0, sr);
  writeln('nix*: ', r <> 0, ' name bleibt ', sr.name);
  r := findfirst(dir + '/gibtsnicht/*', 16, sr);
  writeln('gibtsnicht: ', r <> 0);
  r := findfirst(dir + '/*', 0, keinrecord);
  r := findnext(keinrecord);
  findclose(keinrecord);
  writeln('weiter')
end.
