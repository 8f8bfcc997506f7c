{ The default property strings (sl[i] and sl.strings[i]) and capacity,
  read and written. A capacity below the count is raised to the count.
  A property read inside the index of a property write, or in a loop body
  right after another assignment, stays a read. }
program properties;
var sl, other: tstringlist;
    i: integer;
    s: string;
begin
  sl.add('a');
  sl.add('b');
  sl.add('c');
  writeln(sl[1], ' ', sl.strings[1], ' ', sl.get(1));
  sl[0] := 'A';
  sl.strings[2] := 'C';
  writeln(sl.get(0), sl.get(1), sl.get(2));
  s := sl[0] + sl.strings[2];
  writeln(s);

  sl.capacity := 10;
  writeln('capacity ', sl.capacity, ' ', sl.getcapacity);
  sl.putcapacity(20);
  writeln('capacity ', sl.capacity);
  sl.capacity := 1;
  writeln('capacity ', sl.capacity, ' count ', sl.count);
  sl.capacity := -5;
  writeln('capacity ', sl.capacity);

  other.capacity := 12;
  sl[other.capacity - 11] := 'mitte';
  sl.strings[other.count] := sl[other.capacity - 11] + '!';
  writeln(sl[0], ' ', sl[1], ' ', sl[2], ' / ', other.capacity, ' ', other.count);

  s := '';
  for i := 0 to sl.count - 1 do s := s + sl[i];
  writeln(s);
  i := 0;
  while sl.strings[i] <> 'C' do i := i + 1;
  writeln(i)
end.
