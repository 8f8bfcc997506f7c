{ Enumerations declare their values as constants 0, 1, 2 of the new type;
  subrange bounds are evaluated while parsing and may name constants. }
type farbe = (rot, gruen, blau);
     hell = gruen..blau;
     ziffer = 0..9;
     klein = 'a'..'z';
const oben = 5;
type bereich = 1..oben + 1;
var f: farbe; h: hell; d: ziffer; c: klein;
    zahlen: array[bereich] of integer;
begin
  writeln(rot, gruen, blau);
  f := blau;
  writeln('f = ', f);
  if f = blau then writeln('f ist blau');
  if gruen < blau then writeln('gruen < blau');
  h := gruen;
  writeln('h = ', h);
  d := 7; c := 'q';
  writeln(d, c);
  zahlen[1] := 10; zahlen[6] := 60;
  writeln(zahlen[1], ' ', zahlen[6])
end.
