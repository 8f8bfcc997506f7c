program hello;
{ A small tour: declarations, a function, loops, strings, a string list
  and patterns. }
var
  words: arrayofstring;
  list: tstringlist;
  i: integer;
  key, value: string;

function shout(s: string): string;
begin
  result := uppercase(s) + '!'
end;

begin
  writeln('Hallo, Welt');
  words := tokenize('eins,zwei,drei', ',');
  for i := 0 to length(words) - 1 do
    list.add(shout(words[i]));
  for i := 0 to list.count - 1 do
    writeln(i + 1:2, ': ', list[i]);
  writeln('pi ~ ', 355 / 113:8:5);
  { a pattern: a name, blanks, '=', blanks, the rest; the parts go to variables }
  if mat('  colour = dark blue', [anyspan(letters, key), blanks, '=', blanks, rem(value)]) = 1 then
    writeln(key, ' -> ', value);
  writeln(replace('the cat and the hat', ['the'], ['THE'], true, false))
end.
