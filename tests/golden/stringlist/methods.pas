{ The list methods: add, get, put, count, insert (at the front, in the
  middle and at count, which appends), delete, indexof ignoring letter
  case (Windows-1252 umlauts as well) and clear. }
program methods;
var sl: tstringlist;

procedure show(var l: tstringlist);
var i: integer;
begin
  write(l.count, ':');
  for i := 0 to l.count - 1 do write(' [', l.get(i), ']');
  writeln
end;

begin
  sl.add('eins');
  sl.add('zwei');
  sl.add('drei');
  show(sl);
  sl.put(1, 'ZWEI');
  show(sl);
  sl.insert(0, 'null');
  sl.insert(2, 'mitte');
  sl.insert(sl.count, 'ende');
  show(sl);
  sl.delete(2);
  sl.delete(0);
  sl.delete(sl.count - 1);
  show(sl);
  sl.add('x');
  sl.add('');
  sl.add('Ärger');
  sl.add('EINS');
  show(sl);
  writeln('eins ', sl.indexof('eins'));
  writeln('Zwei ', sl.indexof('Zwei'));
  writeln('X ', sl.indexof('X'));
  writeln('leer ', sl.indexof(''));
  writeln('äRGER ', sl.indexof('äRGER'));
  writeln('ein ', sl.indexof('ein'));
  writeln('eins_ ', sl.indexof('eins '));
  writeln('vier ', sl.indexof('vier'));
  sl.clear;
  show(sl);
  writeln('eins ', sl.indexof('eins'));
  sl.insert(0, 'wieder');
  show(sl)
end.
