{ tokenize with two arguments splits at every occurrence of the
  separator; empty pieces count, except a trailing one. }
var a: arrayofstring; c: char;
procedure show(a: arrayofstring);
var i: integer;
begin
  write(length(a), ':');
  for i := 0 to length(a) - 1 do write(' [', a[i], ']');
  writeln
end;
begin
  show(tokenize('a,b,,c,', ','));
  show(tokenize(',a', ','));
  show(tokenize(',', ','));
  show(tokenize(',,', ','));
  show(tokenize('', ','));
  show(tokenize('abc', ','));
  show(tokenize('abc', ''));
  show(tokenize('a::b:c::', '::'));
  show(tokenize('a:::b', '::'));
  show(tokenize('eins zwei  drei', ' '));
  c := ';';
  show(tokenize('x;y', c));
  a := tokenize('p-q-r', '-');
  writeln(a[2], a[1], a[0])
end.
