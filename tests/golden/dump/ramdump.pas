var g: integer;
    s: string;
    e: boolean;
    a: array[1..2] of integer;
procedure p(var v: integer; w: string);
var loc: char;
begin
  loc := 'x';
  ramdump('in p')
end;
function f(n: integer): integer;
begin
  result := n * 2;
  ramdump('in f')
end;
begin
  ramdump('not shown');
  trace(20);
  g := 7;
  s := 'abcdefghijklmn';
  a[2] := 5;
  ramdump('top');
  p(g, 'hi');
  g := f(3);
  ramdump;
  trace(0);
  ramdump('off again')
end.
