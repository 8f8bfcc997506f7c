{ String routines count characters in UTF-8: indexing reads and writes a
  whole character (a wider one moves the rest), insert, delete, copy, pos
  and setlength take character positions, chr and ord use code points, a
  quoted single character is a char, #n is code point n, and the widths of
  write and format count characters. }
var s: string; c: char; i: integer; parts: arrayofstring;
begin
  s := 'Grüße aus Köln';
  writeln(length(s), ' ', s[3], ' ', ord(s[3]), ' ', s[14]);
  s[3] := 'u';
  writeln(s, ' ', length(s));
  s[3] := '€';
  writeln(s, ' ', length(s));
  s[3] := 'ü';
  insert('→', s, 6);
  writeln(s);
  delete(s, 6, 1);
  delete(s, 1, 3);
  writeln(s);
  writeln(pos('Köln', s), ' ', pos('ö', s), ' ', pos('x', s));
  writeln(copy(s, 8, 3), '|', copy(s, 10, 100), '|', copy(s, 20, 1), '|');
  setlength(s, 4);
  writeln(s, '|');
  setlength(s, 6);
  writeln(s, '|', length(s));
  c := 'ß';
  writeln(c, ' ', ord(c), ' ', chr(8364), ' ', ord('€'), ' ', chr(228) = 'ä');
  writeln(#72#252#8364, ' ', length(#72#252#8364));
  c := succ('z');
  writeln(c, ' ', succ('ä'), ' ', pred('ü'));
  s := '';
  for i := 1 to length('Äpfel') do s := s + copy('Äpfel', length('Äpfel') - i + 1, 1);
  writeln(s);
  s := 'Öl';
  s := s + 'ä' + 'x';
  writeln(s, ' ', length(s));
  writeln('[', 'äö':5, ']', '[', 'ü':3, ']');
  writeln(format('[%-6s][%6s][%.2s]', ['Grüße', 'Maß', 'Äpfel']));
  parts := tokenize('a·b·c', '·');
  writeln(length(parts), ' ', parts[1]);
  writeln(chr(1114112))
end.
