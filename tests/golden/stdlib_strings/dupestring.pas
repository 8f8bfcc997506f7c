{ dupestring repeats a string; a count of 0 or less gives the empty
  string; a count that is no integer is reported and gives no value. }
var s: string; c: char; i: integer;
begin
  writeln(dupestring('ab', 3), ' [', dupestring('ab', 0), '] [', dupestring('ab', -2), ']');
  writeln('[', dupestring('', 1000000), '] ', length(dupestring('xyz', 100000)));
  c := '*'; writeln(dupestring(c, 5));
  s := 'q'; s := dupestring(s, 4); writeln(s);
  { dupestring sets no label of its own }
  i := length(s);
  s := dupestring('ab', 'x');
  writeln(s);
  writeln(dupestring('ab', 2.0));
  writeln('weiter');
  { more characters than a string can count end the run }
  s := dupestring('abc', 1000000000)
end.
