{ tstringlist against Free Pascal's TStringList: sort, sorted, casesensitive,
  names, values, indexof and indexofname. No two strings here are equal
  under the case rule in use, so the order of equal strings (stable here,
  unspecified there) does not show. }
program slref;
{$mode objfpc}{$H+}
uses classes, sysutils;
var l: tstringlist; i: integer;

procedure show(const tag: string);
var i: integer;
begin
  write(tag, ':');
  for i := 0 to l.count - 1 do write(' ', l[i]);
  writeln
end;

begin
  l := tstringlist.create;
  l.add('pear'); l.add('_x'); l.add('Apple'); l.add('['); l.add('b=2');
  l.add('Zebra'); l.add('a=1'); l.add('b-c'); l.add('B'); l.add('');
  l.add('Ab'); l.add('aa'); l.add('z9'); l.add('~'); l.add('@');
  l.sort;
  show('ohne Fall');
  writeln(ord(l.sorted), ' ', ord(l.casesensitive));
  l.casesensitive := true;
  l.sort;
  show('mit Fall');
  writeln(l.indexof('apple'), ' ', l.indexof('Apple'), ' ', l.indexof(''), ' ', l.indexof('none'));
  l.casesensitive := false;
  writeln(l.indexof('apple'), ' ', l.indexof('ZEBRA'), ' ', l.indexof('A=1'));
  for i := 0 to l.count - 1 do write('[', l.names[i], ']');
  writeln;
  writeln(l.indexofname('A'), ' ', l.indexofname('b'), ' ', l.indexofname('pear'), ' [', l.values['B'], '] [', l.values['q'], ']');
  l.values['a'] := 'eins';
  l.values['neu'] := '';
  l.values['b'] := '';
  show('values');

  l.clear;
  l.sorted := true;
  l.add('m'); l.add('c'); l.add('x'); l.add('C'); l.add('a'); l.add('M'); l.add('k=1');
  show('sortiert');
  l.values['d'] := '4';
  show('values sortiert');
  writeln(l.indexof('X'), ' ', l.indexofname('K'), ' ', l.count);
  l.casesensitive := true;
  l.add('C'); l.add('c');
  show('mit Fall');
  writeln(l.indexof('x'), ' ', l.indexof('X'), ' ', l.indexofname('K'));
  l.sorted := false;
  l.add('b');
  l.insert(0, 'q');
  show('unsortiert');
  writeln(ord(l.sorted), ' ', l.indexof('b'), ' ', l.indexof('q'));
  l.delete(0);
  writeln(l.indexof('q'), ' ', l.indexof('b'));
end.
