{ Records keep their fields in order; a type section goes on after a
  record; pointers point to named types only. }
type r = record a, b: integer; s: string end;
     p = ^r; q = integer;
     pi = ^q;
     punkt = record x, y: integer end;
     linie = record von, bis: punkt; name: string; zeichen: set of char end;
var rec, kopie: r;
    zeiger: p;
    zahl: q;
    zz: pi;
    l: linie;
    cs: set of char;
    ziffern: set of '0'..'9';
begin
  rec.a := 1; rec.b := 2; rec.s := 'drei';
  writeln(rec.a, ' ', rec.b, ' ', rec.s);
  kopie := rec;
  kopie.a := 10;
  writeln(rec.a, ' ', kopie.a, ' ', kopie.s);
  zeiger := @rec;
  zeiger^.b := 20;
  writeln(rec.b, ' ', zeiger^.s);
  zahl := 5; zz := @zahl; zz^ := zz^ + 1;
  writeln('zahl = ', zahl);
  l.von.x := 1; l.bis.y := 9; l.name := 'diagonale';
  l.zeichen := ['/', '\'];
  writeln(l.von.x, l.bis.y, ' ', l.name);
  if '\' in l.zeichen then writeln('Backslash in der Menge');
  cs := ['a'..'c', 'x'];
  if ('b' in cs) and not ('d' in cs) then writeln('b ja, d nein');
  ziffern := ['1', '3'];
  if '3' in ziffern then writeln('3 in ziffern')
end.
