{ Negative literals, wrong typed constants and missing parts. }
type farbe = (rot, gruen);
const c = -1;
const f: farbe = rot;
const ohne: integer 5;
const menge: set of char = 'a';
const ok = 'weiter';
begin
  writeln(ok)
end.
