{ Untyped constants take the one symbol after `=`; typed constants are
  initialised global variables. }
type farbe = (rot, gruen);
const n = 10 * 2;
      s = 'abc';
      ch = 'z';
      r = 2.5;
      h = $1F;
      k = n;
const m: integer = 5;
      gruss: string = 'hallo';
      z: real = 1.5;
      zr: real = 3;
      zc: char = 'q';
      primzahlen: array[1..3] of integer = (2, 3, 5);
      vokale: set of char = ['a', 'e', 'i'];
procedure zaehle;
const aufrufe: integer = 0;
begin
  aufrufe := aufrufe + 1;
  write(aufrufe, ' ')
end;
begin
  writeln(n, ' ', s, ' ', ch, ' ', r, ' ', h, ' ', k);
  writeln(m, ' ', gruss, ' ', z, ' ', zr, ' ', zc);
  m := m + 1;
  writeln('m = ', m);
  writeln(primzahlen[1], primzahlen[2], primzahlen[3]);
  primzahlen[2] := 7;
  writeln(primzahlen[2]);
  if 'e' in vokale then writeln('e ist ein Vokal');
  if not ('b' in vokale) then writeln('b nicht');
  zaehle; zaehle; zaehle;
  writeln
end.
