{ Index types give the low bound and the element count; several index
  types make an array of arrays. }
type farbe = (rot, gruen, blau);
var a: array[1..10] of integer;
    buchst: array['a'..'z'] of char;
    m: array[1..2, 1..3] of integer;
    mm: array[1..2] of array[1..3] of integer;
    namen: array[farbe] of string;
    i, j: integer;
    c: char;
begin
  for i := 1 to 10 do a[i] := i * i;
  writeln(a[1], ' ', a[5], ' ', a[10]);
  for c := 'a' to 'z' do buchst[c] := c;
  writeln(buchst['a'], buchst['m'], buchst['z']);
  for i := 1 to 2 do
    for j := 1 to 3 do begin
      m[i, j] := i * 10 + j;
      mm[i][j] := m[i, j] + 100
    end;
  writeln(m[1, 1], ' ', m[1, 3], ' ', m[2, 1], ' ', m[2][3]);
  writeln(mm[1, 2], ' ', mm[2][3]);
  namen[rot] := 'rot'; namen[blau] := 'blau';
  writeln(namen[rot], ' ', namen[blau])
end.
