{ fields splits at runs of blanks and tabs, as awk does: no empty fields,
  none at either end; a blank or empty line has no fields and leaves the
  array empty. }
program fieldsplit;
var a: arrayofstring; n, i: integer;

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
  writeln(n)
end.
