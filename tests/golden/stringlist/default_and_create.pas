{ A tstringlist variable holds an empty list from the start, in the main
  program and in every call of a routine; create makes a new empty list. }
program defaults;
var sl, keep: tstringlist;

procedure local(tag: string);
var l: tstringlist;
begin
  writeln(tag, ': ', l.count);
  l.add(tag);
  writeln(tag, ': ', l.count, ' ', l[0])
end;

begin
  writeln('global: ', sl.count, ' ', sl.capacity);
  sl.add('erster');
  writeln('global: ', sl.count, ' ', sl[0]);
  local('a');
  local('b');
  keep := sl;
  sl := tstringlist.create;
  writeln('neu: ', sl.count, ', alt: ', keep.count, ' ', keep[0]);
  sl.add('x');
  writeln('neu: ', sl.count, ', alt: ', keep.count)
end.
