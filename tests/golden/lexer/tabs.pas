{ Tabs are white space outside string literals and stay characters inside
  them; a control character that starts no symbol is shown by its code. }
var	i:	integer;
begin
	for i := 1 to 2 do
		writeln('[', i, ']');
	writeln('<a	b>', length('x	y'));
		writeln('vor dem Zeichen'); writeln('nie')
end.
