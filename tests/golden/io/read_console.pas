{ readln takes each variable from a line of its own; read stays on the
  line. Strings take the rest of the line, numbers skip blanks and line
  ends first, readln reads one character of a line. }
type farbe = (rot, gruen);
var a, b, c2, d: integer; s: string; c: char; x: real; fb: farbe;
    cs: set of char; con: text;
begin
  readln(a, b);
  writeln('a = ', a, ', b = ', b);
  read(c2, d);
  writeln('c2 = ', c2, ', d = ', d);
  readln;
  readln(c);
  writeln('c = ', c);
  read(c);
  readln(s);
  writeln('s = ', s);
  readln(x);
  writeln('x = ', x);
  readln(s, fb);
  writeln('s = ', s);
  readln(s, cs);
  readln(d);
  writeln('d = ', d);
  assign(con, '');
  reset(con);
  writeln('eof = ', eof(con));
  readln(s);
  writeln('s = ', s, ', eof = ', eof(con));
  readln(s);
  writeln('s = [', s, '], eof = ', eof(con))
end.
