{ strtointdef and strtofloatdef read a number as strtoint and strtofloat
  do, and give the default for any other text instead of ending the run. }
program strtodef;
begin
  writeln(strtointdef('12', 5), ' ', strtointdef('1x', 5), ' ', strtointdef('', -1), ' ', strtointdef('$1F', 0), ' ',
          strtointdef('-2147483648', 0), ' ', strtointdef('2147483648', 7), ' ', strtointdef('1.5', 3));
  writeln(strtofloatdef('2.5', 0):0:3, ' ', strtofloatdef('x', 7):0:3, ' ', strtofloatdef('', -1.5):0:3, ' ',
          strtofloatdef('-1.25', 0):0:3, ' ', strtofloatdef('1,5', 9):0:3, ' ', strtofloatdef('7', 0):0:1);
  writeln(strtointdef('x', strtointdef('42', 0)) + 1)
end.
