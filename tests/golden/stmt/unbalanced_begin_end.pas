{ An end too many closes the main block early: the program goes on at the
  top level, where every stray end is reported and passed over. An end
  too few is reported at the end of the text. }
var x: integer;
begin
  x := 1;
  begin
    writeln('inner')
  end;
  end;
  writeln('after the extra end');
  end end;
  x := 2;
  writeln('x=', x);
  begin
    writeln('not closed');
    begin x := 3
