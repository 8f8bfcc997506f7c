{ Texts: "+" concatenates, comparisons go byte by byte by code (unsigned,
  a proper prefix is smaller), other operators give 0 without a message.
  A character with a string is a one-character text; two characters are
  ordinals. }
var s, t: string; c: char;
begin
  s := 'abc'; c := 'd';
  writeln(s + c, '|', c + s, '|', s + '', '|', '' + '', '|', 'x' + 'yz');
  writeln('abc' < 'abd', ' ', 'ab' < 'abc', ' ', 'abc' > 'ab', ' ', '' < 'a', ' ', 'B' < 'a', ' ', 'abc' = 'abc');
  writeln('abc' <> 'abC', ' ', 'b' >= 'abc', ' ', 'abc' <= 'abc', ' ', 'z' < #228'x', ' ', #228'x' < 'z');
  writeln(c = 'd', ' ', c = 'dd', ' ', c < 'da', ' ', 'a' = 'a', ' ', '' = '');
  writeln('abc' - 'a', ' ', 'abc' * 'b', ' ', 'x' / 'yz', ' ', 'ab' div 'c');
  t := s;
  s := s + 'x';
  s := s + c;
  writeln(s, ' ', t)
end.
