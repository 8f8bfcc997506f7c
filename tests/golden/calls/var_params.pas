{ var parameters change the caller's variable: globals, the caller's own
  locals, array elements, record fields, dereferenced pointers, and
  parameters passed on. }
type r = record a, b: integer end;
     pr = ^r;
var x, y, i: integer;
    a: array[1..3] of integer;
    rec: r;
    p: pr;
    s: string;
procedure swap(var u, v: integer);
var t: integer;
begin
  t := u; u := v; v := t
end;
procedure lokal;
var p1, p2: integer;
begin
  p1 := 10; p2 := 20;
  swap(p1, p2);
  writeln('lokal: ', p1, ' ', p2)
end;
procedure plus100(var v: integer);
begin
  v := v + 100
end;
procedure weiter(var w: integer);
begin
  plus100(w)
end;
procedure setzei(var v: integer);
begin
  i := 3;
  v := 7
end;
procedure anhaengen(var t: string);
begin
  t := t + '!'
end;
begin
  x := 1; y := 2;
  swap(x, y);
  writeln('global: ', x, ' ', y);
  lokal;
  a[1] := 1; a[2] := 2; a[3] := 3;
  swap(a[1], a[3]);
  writeln('Feld: ', a[1], ' ', a[2], ' ', a[3]);
  i := 1;
  setzei(a[i]);
  writeln('a[1] = ', a[1], ', a[3] = ', a[3], ', i = ', i);
  plus100(rec.b);
  writeln('Record: ', rec.a, ' ', rec.b);
  p := @rec;
  plus100(p^.a);
  writeln('Zeiger: ', rec.a, ' ', rec.b);
  weiter(x);
  weiter(a[2]);
  writeln('weitergereicht: ', x, ' ', a[2]);
  s := 'hallo';
  anhaengen(s);
  writeln(s)
end.
