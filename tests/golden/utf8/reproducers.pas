{ German text in UTF-8: a character is a code point. The length of
  Grüße is 5, copy does not cut the ü in half, anyspan(letters) takes
  Müller whole, any('äöü') replaces the ü as one character and leaves
  the é alone, and ignorecase pairs Ü with ü. }
var p: integer;
begin
  writeln(length('Grüße'));
  writeln(copy('Müller', 1, 2));
  writeln(match('Müller', anyspan(letters)));
  writeln(replace('Müller café', any('äöü'), ['_'], true));
  ignorecase(1);
  if mat('Übermut', 'üBER', p) = 1 then writeln('Ü~ü an ', p);
  writeln(replace('ÜBER über Über', ['über'], ['x'], true));
  writeln(match('MÜLLER', anyspan('müler')));
  ignorecase(0);
  if mat('Übermut', 'über', p) = 0 then writeln('mit Gross/klein: keine')
end.
