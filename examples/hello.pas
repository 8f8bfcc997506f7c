program hello;
{ A small tour: declarations, a function, loops, strings and a string list. }
var
  words: arrayofstring;
  list: tstringlist;
  i: integer;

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
  writeln('pi ~ ', 355 / 113:8:5)
end.
