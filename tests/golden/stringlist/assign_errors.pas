{ A string-list variable assigned a value that is no string list reports
  the type clash and keeps its list. }
program assignerrors;
var sl: tstringlist;
begin
  sl.add('bleibt');
  sl := 'text';
  sl := 5;
  writeln(sl.count, ' ', sl[0])
end.
