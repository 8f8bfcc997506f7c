type r = record a: integer end;
var rv: r;
begin
  writeln('it''s', '|', '', '|', 'a'#13#10'b', '|', #65#66, '|', #321, '|', '''', '|', 'x'#0'y');
  { a literal of one character is a char, any other length a string: the
    report names the class of the source type }
  rv := 'x';
  rv := #65;
  rv := '''';
  rv := '';
  rv := 'xy';
  rv := 'a'#13#10'b'
end.
