{ Pattern shapes that backtracking can make slow. Usage:
  tolvar stall.pas SHAPE N, SHAPE one of
    exp    [lpos(0), star(pat([arb, 'a']), false), 'b'] on N times 'a' and 'cb'
    cubic  [arb, 'y', arb, 'z'] on N characters of 'xy' (no 'z')
    square [arb, 'z'] on N characters of 'xy' (no 'z')
  Prints the result of mat and the match's place. }
var shape, s: string; n, i, pos, l, r: integer; p: tpat;
begin
  shape := paramstr(1);
  n := strtoint(paramstr(2));
  s := '';
  if shape = 'exp' then
  begin
    for i := 1 to n do s := s + 'a';
    s := s + 'cb';
    p := pat([lpos(0), star(pat([arb, 'a']), false), 'b'])
  end
  else
  begin
    for i := 1 to n div 2 do s := s + 'xy';
    if shape = 'cubic' then p := pat([arb, 'y', arb, 'z']) else p := pat([arb, 'z'])
  end;
  r := mat(s, p, pos, l);
  writeln(shape, ' ', n, ': ', r, ' ', pos, ' ', l)
end.
