{ succ and pred give a new value of the argument's class; the argument
  itself is not changed. Past the last enumeration value is no error. }
type farbe = (rot, gruen, blau);
var i: integer; c: char; f, g: farbe; b: boolean;
begin
  i := 41;
  writeln(succ(i), ' ', pred(i), ' ', i);
  writeln(succ(-1), ' ', pred(0));
  c := 'm';
  writeln(succ(c), pred(c), c);
  writeln(succ('a'));
  c := chr(255); writeln(ord(succ(c)));
  c := chr(0); writeln(ord(pred(c)));
  f := gruen;
  g := succ(f);
  writeln(ord(g), ' ', ord(f));
  g := succ(blau);
  writeln(ord(g));
  writeln(ord(pred(rot)));
  b := succ(false);
  writeln(ord(b));
  if succ(false) = true then writeln('succ(false) = true');
  { a string is no ordinal: reported under the label of the routine }
  writeln(succ('ab'));
  writeln('weiter');
  writeln(pred(2.5))
end.
