{ s[i] := v changes one character of the variable's own string: v is a
  character, or a string whose first character is taken; other strings
  that held the same text keep it. }
type rec = record name: string end;
var s, t: string; c: char; r: rec; i: integer;
procedure upfirst(var x: string);
begin
  x[1] := 'Q'
end;
begin
  s := 'abc'; t := s;
  s[2] := 'x';
  writeln(s, ' ', t);
  s[3] := 'yz';
  writeln(s);
  c := 'C'; i := 1;
  s[i + 0] := c;
  writeln(s, ' ', s[1], s[i + 1], ' ', s[3] = 'y');
  r.name := 'rec';
  r.name[1] := 'R';
  writeln(r.name);
  upfirst(s);
  upfirst(r.name);
  writeln(s, ' ', r.name, ' ', t);
  s[2] := 5;
  writeln(s[2] = #0, ' ', s[1], s[3]);
  s := 'abc';
  s[4] := 'x';
  writeln('not reached')
end.
