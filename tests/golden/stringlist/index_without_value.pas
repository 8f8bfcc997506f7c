{ A property index that computes to no value (a procedure) is reported;
  the run ends with the message. }
var sl: tstringlist;
begin
  sl := tstringlist.create;
  sl.add('a');
  writeln(sl[ramdump]);
  writeln('nie erreicht')
end.
