{ name=value strings: a name is the text before the first "="; a string
  without "=" has no name. values[] reads the text after "name=" of the
  first string with that name and sets it in place or adds the string;
  names[] can only be read. Names compare like strings: ignoring letter
  case unless casesensitive is set. }
program namesvalues;
var l, e: tstringlist; i: integer;

procedure show(tag: string);
var i: integer;
begin
  write(tag, ':');
  for i := 0 to l.count - 1 do write(' ', l[i]);
  writeln
end;

begin
  l.add('k=v'); l.add('x'); l.add('=leer'); l.add('K=w'); l.add('a==b'); l.add('a=zweites');
  write('names:');
  for i := 0 to l.count - 1 do write(' [', l.names[i], ']');
  writeln;
  writeln('indexofname: ', l.indexofname('K'), ' ', l.indexofname('x'), ' ', l.indexofname(''), ' ', l.indexofname('a'), ' ', l.indexofname('q'));
  writeln('values: [', l.values['a'], '] [', l.values['K'], '] [', l.values['x'], '] [', l.values[''], ']');
  l.casesensitive := true;
  writeln('mit Fall: ', l.indexofname('K'), ' [', l.values['K'], '] [', l.values['k'], ']');
  l.values['K'] := 'neu';
  l.values['k'] := '';
  l.values['z'] := '1';
  l.values['z'] := '2';
  show('gesetzt');
  l.casesensitive := false;
  l.values['A'] := 'gross';
  show('ohne Fall');
  writeln(l.values['a'], ' ', l.indexofname('a'));

  { The tables follow changes at any place. }
  l.delete(0);
  l.insert(0, 'z=vorn');
  writeln(l.indexofname('z'), ' ', l.values['z'], ' ', l.indexof('K=NEU'));
  l[0] := 'y=0';
  writeln(l.indexofname('z'), ' ', l.indexofname('y'));

  writeln('leer: ', e.indexofname('a'), ' [', e.values['a'], '] ', e.indexofname(''));

  { A sorted list keeps its order when a value changes. }
  l.clear;
  l.sorted := true;
  l.values['b'] := '2';
  l.values['a'] := '1';
  l.values['a'] := '9';
  show('sortiert');
  writeln(l.names[5])
end.
