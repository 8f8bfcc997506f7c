{ What write and writeln put out for each kind of value, with and without
  width and decimals. }
type farbe = (rot, gruen, blau);
const breite = 6; stellen = 2;
var f: farbe; x: real; c: char;
begin
  writeln;
  write;
  write();
  writeln('[', 'text', ']', 42, -7, 'c');
  f := blau; c := 'q';
  writeln(true, false, ' ', f, ' ', gruen, ' ', c);
  writeln(3.14159, '|', -3.14159, '|', 0.0, '|', 123456.789);
  writeln(10.567:10:3, '|');
  writeln(2.5:8, '|');
  writeln(2.5:breite:stellen, '|');
  writeln(7.25:6:0, '|');
  writeln(1234.5678:15:-1, '|');
  writeln(-1234.5678:12:-1, '|');
  writeln(0.000123:20:-1, '|');
  writeln(1.5:4:-1, '|');
  writeln(-2.75:1:1, '|');
  writeln('ab':5, '|', 'abcdef':3, '|', '':2, '|');
  writeln(7:3, '|', -7:3, '|', 12345:2, '|', 0:breite, '|');
  writeln('x':3, '|', c:2, '|');
  x := 1.0 / 3.0;
  writeln(x, '|', x:12:8, '|')
end.
