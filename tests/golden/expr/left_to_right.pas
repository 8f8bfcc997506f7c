{ A designator is located before its index expressions are evaluated, and
  indexes are evaluated from left to right, in reads and in writes. }
var m: array[0..2] of array[0..2] of integer;
  s: arrayofstring;
function g: integer; begin write('g '); result := 1 end;
function f: integer; begin write('f '); result := 2 end;
function h: integer; begin write('h '); result := 0 end;
begin
  m[g()][f()] := 4;
  writeln;
  writeln(m[g()][f()]);
  m[h(), g()] := m[g()][f()] + 1;
  writeln(m[0][1]);
  setlength(s, 2);
  s[g()] := 'ab';
  s[g()][f()] := 'x';
  writeln(s[1])
end.
