{ chr gives a one-character string from the low byte of its argument;
  ord reads characters, strings, integers and enumeration values. }
type farbe = (rot, gruen, blau);
var s: string; c: char; f: farbe; i: integer;
begin
  writeln(chr(65), chr(321), chr(97 + 256 * 3));
  writeln(ord(chr(-1)), ' ', ord(chr(-256)), ' ', ord(chr(0)));
  s := chr(66);
  writeln(s, ' ', length(chr(66)));
  writeln(ord('A'), ' ', ord('AB'), ' ', ord('a'));
  c := 'z'; writeln(ord(c));
  s := #200'x'; writeln(ord(s));
  writeln(ord(12345), ' ', ord(-3));
  f := blau; writeln(ord(f), ' ', ord(true), ' ', ord(false));
  { ord sets no label of its own: the report names the last labelled call }
  i := abs(-1);
  i := ord(2.5);
  writeln(i);
  writeln('weiter');
  { an empty string has no first character }
  writeln(ord(''))
end.
