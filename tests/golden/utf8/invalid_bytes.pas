{ Bytes that are not valid UTF-8 (Latin-1 letters, cut sequences, an
  overlong form, an encoded surrogate, FF FE) are characters of their own:
  each counts one, its code is $DC00 plus the byte, and it is written back
  as that byte. A filter that changes only the umlauts and the letter a
  leaves every other byte as it was, line ends included. }
var d, s: string; i: integer;
procedure umlauts(sin: string; var sout: string);
begin
  sout := replace(replace(sin, any(['ü', 'ö']), ['#'], true), ['a'], ['A'], true)
end;
procedure copied(sin: string; var sout: string);
var k: integer;
begin
  sout := '';
  for k := 1 to length(sin) do sout := sout + sin[k]
end;
begin
  d := paramstr(1) + '/';
  filefilter(d + 'mixed.txt', d + 'changed.txt', @umlauts);
  filefilter(d + 'mixed.txt', d + 'copied.txt', @copied);
  s := 'M' + chr($DCFC) + 'ller';
  write(length(s), ':');
  for i := 1 to length(s) do write(' ', ord(s[i]));
  writeln;
  s := 'x' + chr($DCE2) + chr($DC82) + 'y';
  writeln(length(s), ' ', ord(s[2]), ' ', ord(s[3]), ' ', pos('y', s));
  s[2] := 'ä';
  writeln(s, ' ', length(s), ' ', ord(s[3]))
end.
