{ The elements of a typed array constant are evaluated once, at the
  declaration, and the array holds copies: changing an element never
  changes a constant, and an expression element is a value. }
const c = 5;
const s = 'abc';
const a: arrayofinteger = (1, c, 3);
const b: arrayofinteger = (1, 2+3, c*2);
const w: arrayofstring = (s, 'de');
var k: integer;
begin
  inc(a[1]);
  writeln(c, ' ', a[1]);
  writeln(b[1], ' ', b[2]);
  insert('!', w[0], 1);
  writeln(s, ' ', w[0]);
  k := c; inc(k); writeln(c, ' ', k)
end.
