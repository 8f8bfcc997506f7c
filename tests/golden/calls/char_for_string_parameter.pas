{ A character passed for a string value parameter arrives as a string of
  one character, as an assignment would make it. }
var c: char;
procedure show(s: string);
begin
  writeln(s + 'x', ' ', length(s), ' ', s[1])
end;
function twice(s: string): string;
begin
  result := s + s
end;
begin
  c := 'a';
  show(c);
  show('b');
  show(chr(67));
  writeln(twice(c))
end.
