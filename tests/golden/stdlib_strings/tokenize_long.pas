{ Long inputs take time in proportion to their length: a million pieces,
  deep nesting and an unclosed quote over megabytes. }
var s, r: string; a: arrayofstring; i: integer;
begin
  s := dupestring('ab,', 1000000);
  a := tokenize(s, ',');
  writeln(length(a), ' ', a[0], ' ', a[999999]);
  a := tokenize(s, ',', '/(/)', '"', '\');
  writeln(length(a), ' ', a[500000]);
  r := '';
  for i := 0 to length(a) - 1 do begin r := r + a[i]; r := r + ',' end;
  writeln(r = s);
  s := dupestring('(', 300000) + 'x,y' + dupestring(')', 300000) + ',z';
  a := tokenize(s, ',', '/(/)');
  writeln(length(a), ' ', length(a[0]), ' ', a[1]);
  s := '"' + dupestring('a,', 1000000);
  a := tokenize(s, ',', '', '"');
  writeln(length(a), ' ', length(a[0]));
  s := dupestring('<a,', 1000000);
  a := tokenize(s, ',', '', '/</>');
  writeln(length(a), ' ', length(a[0]));
  s := dupestring('x', 3000000);
  writeln(pos('y', s), ' ', pos('xy', s + 'y'), ' ', length(copy(s, 2, 2999998)));
  insert('y', s, 1500000); delete(s, 1, 1499999);
  writeln(length(s), ' ', copy(s, 1, 3))
end.
