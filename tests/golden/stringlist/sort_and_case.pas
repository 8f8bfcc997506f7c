{ Sorting compares ignoring letter case (Windows-1252 letters too) unless
  casesensitive is set, then byte by byte; equal strings keep their order.
  A sorted list puts every added string in its place, keeps equal strings
  once, sorts again when the case rule changes, sorts what loadfromfile
  reads, and refuses a change at a given place. }
program sortcase;
var l, e: tstringlist;

procedure show(tag: string);
var i: integer;
begin
  write(tag, ':');
  for i := 0 to l.count - 1 do write(' ', l[i]);
  writeln
end;

begin
  l.add('pear'); l.add('_x'); l.add('Apple'); l.add('['); l.add('apple');
  l.add('Zebra'); l.add(chr(228) + 'x'); l.add(chr(196) + 'y'); l.add('b'); l.add('');
  l.sort;
  show('ohne Fall');
  writeln('sorted ', ord(l.sorted), ', casesensitive ', ord(l.casesensitive));
  l.casesensitive := true;
  l.sort;
  show('mit Fall');

  writeln('indexof mit Fall: ', l.indexof('APPLE'), ' ', l.indexof('Apple'));
  l.casesensitive := false;
  writeln('indexof ohne Fall: ', l.indexof('APPLE'), ' ', l.indexof(chr(196) + 'X'), ' ', l.indexof('kiwi'), ' ', l.indexof(''));

  l.clear;
  l.sorted := true;
  l.add('m'); l.add('c'); l.add('x'); l.add('C'); l.add('a'); l.add('M');
  show('sortiert');
  l.casesensitive := true;
  l.add('C');
  show('mit Fall');
  l.sorted := false;
  l.add('b');
  show('unsortiert');

  l.clear;
  l.add('z'); l.add('y'); l.add('Z'); l.add('y');
  l.savetofile('list.txt');
  l.casesensitive := false;
  l.sorted := true;
  l.loadfromfile('list.txt');
  show('geladen');
  writeln('leer: ', e.count, ' ', e.indexof('a'));
  e.sort;
  e.sorted := true;
  writeln('leer sortiert: ', e.count);
  l.insert(0, 'q')
end.
