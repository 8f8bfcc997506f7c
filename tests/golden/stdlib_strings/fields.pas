{ fields splits at runs of blanks and tabs, as awk does: no empty fields,
  none at either end; a blank or empty line has no fields and leaves the
  array empty. }
program fieldsplit;
var a, b: arrayofstring; n, i: integer; w: string;

procedure byref(var c: arrayofstring);
begin
  n := fields('v1 v2', c)
end;

procedure byvalue(c: arrayofstring);
begin
  n := fields('lokal', c);
  writeln('byvalue: ', c[0], ' ', length(c))
end;

procedure show(s: string);
var i: integer;
begin
  n := fields(s, a);
  write(n, ' ', length(a), ':');
  for i := 0 to length(a) - 1 do write(' [', a[i], ']');
  writeln
end;

begin
  show('one two  three');
  show(#9'  lead'#9#9'and trail  '#9);
  show('single');
  show('   '#9' ');
  show('');
  show('a,b;c ' + chr(228) + 'x'#13);
  { Words of a text: awk's count, where trim and tokenize at one blank
    would count the empty piece between two blanks. }
  n := 0;
  n := n + fields('Ein  Satz mit'#9'Tab.', a) + fields('', a) + fields(' zwei Woerter ', a);
  writeln(n);

  { The array is refilled in place; nobody else who holds it or one of
    its strings sees a change. }
  n := fields('a b', a); b := a; n := fields('x y z', a);
  writeln(b[0], b[1], length(b), ' ', a[0], a[2], length(a));
  w := a[0]; n := fields('q', a); writeln(w, ' ', a[0], length(a));
  n := fields('k l m', a); n := fields(a[2] + ' ' + a[1], a); writeln(n, a[0], a[1]);
  n := fields('k l m', a); n := fields(a[1], a); writeln(n, a[0]);
  byref(a); writeln(a[0], a[1], length(a));
  byvalue(a); writeln(a[0], length(a));
  b := a; n := fields('neu', b); writeln(a[0], length(a), ' ', b[0], length(b))
end.
