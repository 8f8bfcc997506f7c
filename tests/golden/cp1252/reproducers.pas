{ The same reproducers in Windows-1252 mode over UTF-8 bytes: a byte is a
  character, so the umlauts count twice and are cut, and the letters of the
  mode (ASCII, the umlauts of Windows-1252) do not take the UTF-8 bytes. }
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
