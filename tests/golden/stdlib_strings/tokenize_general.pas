{ The general tokenizer: separators inside brackets (which nest) and
  quotes (which do not) do not split; a closer that no opener expects
  gives an empty array; an escape keeps the next character in the piece. }
procedure show(a: arrayofstring);
var i: integer;
begin
  write(length(a), ':');
  for i := 0 to length(a) - 1 do write(' [', a[i], ']');
  writeln
end;
begin
  { brackets }
  show(tokenize('f(a,b),c', ',', '/(/)'));
  show(tokenize('f()),c', ',', '/(/)'));
  show(tokenize('g(),h', ',', '/(/)'));
  show(tokenize('x,y', ',', ''));
  show(tokenize('a(b[c,d],e),f', ',', '/(/)/[/]'));
  show(tokenize('a(b[c,d),e],f', ',', '/(/)/[/]'));
  show(tokenize('a(b,c', ',', '/(/)'));
  show(tokenize(')', ',', '/(/)'));
  show(tokenize('begin a, b end, c', ',', '/begin/end'));
  { quotes }
  show(tokenize('a,<b,c>', ',', '', '/</>'));
  show(tokenize('a,"b,c",d', ',', '', '"'));
  show(tokenize('a,"b,(c",d)', ',', '/(/)', '"'));
  show(tokenize('a,"b,c', ',', '', '"'));
  show(tokenize('a,b>,c', ',', '', '/</>'));
  show(tokenize('a,''x,y'',b', ',', '', ''''));
  show(tokenize('q,<<x,y>>,z', ',', '', '/<</>>'));
  show(tokenize('a,(<b,)>),c', ',', '/(/)', '/</>'));
  { escape: a string (its first character) or a character }
  show(tokenize('a\,b,c', ',', '', '', '\'));
  show(tokenize('a\,b,c', ',', '', '', '\x'));
  show(tokenize('a\),b', ',', '/(/)', '', '\'));
  show(tokenize('a,b\', ',', '', '', '\'));
  show(tokenize('a\"b,c', ',', '', '"', '\'));
  { the escape is only looked at after the separator }
  show(tokenize('a,b', ',', '', '', ','))
end.
