{ Pair specifications: the first character is the delimiter of the list,
  items pair up as opener and closer, an odd last item closes itself, a
  trailing empty item is dropped, one character alone is its own pair.
  An escape argument that is neither string nor character is reported. }
var s: string; i: integer;
procedure show(a: arrayofstring);
var i: integer;
begin
  write(length(a), ':');
  for i := 0 to length(a) - 1 do write(' [', a[i], ']');
  writeln
end;
begin
  show(tokenize('a(b,c),d', ',', ',(,)'));
  show(tokenize('a(b,c),d', ',', '/(/)/'));
  show(tokenize('a|b,c|,d', ',', '/(/)/|'));
  show(tokenize('a|b,c|,d', ',', '|'));
  show(tokenize('a(b,c),d', ',', '//'));
  show(tokenize('a(b,c),d', ',', '/'));
  show(tokenize('a{b,c},d', ',', 'x{x}'));
  show(tokenize('a%b,c%,d', ',', '', '%'));
  s := '/[/]';
  show(tokenize('[1,2],[3]', ',', s));
  { tokenize sets no label of its own }
  i := length(s);
  show(tokenize('a\,b', ',', '', '', 5));
  writeln('weiter');
  show(tokenize('a,b', ',', '', '', ''))
end.
