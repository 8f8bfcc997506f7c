{ String-list values are references to one shared list: assignment, value
  and var parameters, record fields and array elements all name the same
  list; only create (or another assignment) makes a variable name another. }
program sharing;
type holder = record name: string; lines: tstringlist end;
var a, b: tstringlist;
    h, h2: holder;
    arr: array[1..2] of tstringlist;

procedure byvalue(l: tstringlist);
begin
  l.add('wert');
  l := tstringlist.create;
  l.add('verloren')
end;

procedure byvar(var l: tstringlist);
begin
  l.add('var');
  l := tstringlist.create;
  l.add('ersetzt')
end;

begin
  b := a;
  b.add('x');
  writeln('a.count ', a.count, ' a[0] ', a[0]);
  a[0] := 'y';
  writeln('b[0] ', b[0]);

  byvalue(a);
  writeln('nach byvalue: ', a.count, ' ', a[1]);
  byvar(b);
  writeln('nach byvar: b ', b.count, ' ', b[0], ', a ', a.count, ' ', a[2]);

  h.lines := a;
  h.lines.add('feld');
  writeln('a.count ', a.count, ' h.lines[3] ', h.lines[3]);
  h2 := h;
  h2.lines.add('kopie');
  writeln('h.lines.count ', h.lines.count);

  arr[1].add('e1');
  arr[2] := arr[1];
  arr[2][0] := 'E1';
  writeln('arr[1][0] ', arr[1][0], ' ', arr[1].count)
end.
