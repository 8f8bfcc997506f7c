{ Parameters and locals hide globals of the same name inside the body
  only; `result` is a variable of the function's result type. }
var x: integer;
    s: string;
procedure zeige(x: integer);
var s: string;
begin
  s := 'lokal';
  writeln('innen: x = ', x, ', s = ', s)
end;
procedure verdeckt(writeln: integer);
begin
  write('Parameter writeln = ', writeln)
end;
function verdoppelt(s: string): string;
var teil: string;
begin
  teil := s;
  result := teil + teil;
  result := result + '!'
end;
function gemischt(p: integer): integer;
const k = 3;
type t = (aa, bb, cc);
var a: integer;
const z: integer = 100;
var b: t;
begin
  a := k; b := cc;
  result := a * 10 + p + z + b
end;
function ohnezuweisung: integer;
begin
end;
function ohnezuweisungs: string;
begin
end;
function ohnezuweisungc: char;
begin
end;
function ohnezuweisungr: real;
begin
end;
begin
  x := 1; s := 'global';
  zeige(5);
  writeln('aussen: x = ', x, ', s = ', s);
  verdeckt(3);
  writeln;
  writeln(verdoppelt('ab'));
  writeln(gemischt(1), ' ', gemischt(2));
  writeln('[', ohnezuweisung, '] [', ohnezuweisungs, '] [', ohnezuweisungc, '] [', ohnezuweisungr, ']')
end.
