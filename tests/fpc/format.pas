{ format, strtointdef and strtofloatdef against Free Pascal's SysUtils.
  Reals are passed through real variables: Free Pascal would pass a real
  literal at a higher precision. }
program fmtref;
{$mode objfpc}{$H+}
uses sysutils;
var x, y, z, h, t, k, w: real; n: integer;
begin
  x := 1234.5; y := 3.14159; z := -0.000123; h := 0.5; t := 1 / 3; k := 1234567.891; w := 0.15;
  n := -42;
  writeln(format('%d|%5d|%-5d|%.5d|%8.3d|%-8.3d|%d|%d', [42, 42, 42, 42, 42, n, n * 2, 0]));
  writeln(format('%u|%x|%4x|%.4x|%-6x|%X|%x', [n, 255, 255, 255, 255, n, 0]));
  writeln(format('%s|%5s|%-5s|%.2s|%6.2s|%s|%.0s|', ['abc', 'abc', 'abc', 'abc', 'abc', 'c', 'abc']));
  writeln(format('%f|%.0f|%.3f|%10.1f|%-10.1f|%.1f|%.0f', [y, h, z, x, x, w, x]));
  writeln(format('%e|%.3e|%12.2e|%.1e|%e', [x, x, z, t, y]));
  writeln(format('%g|%.3g|%.15g|%.4g|%g|%g', [x, x, t, z, h, k]));
  writeln(format('%n|%.0n|%.3n|%.1n', [k, k, z, x]));
  writeln(format('%%|100%%|%1:s %0:s %s|%*d|%-*d|%.*f|%0:s', ['a', 'b', 5, 42, 4, 7, 2, x]));
  writeln(format('%d Zeilen, %s: %5.1f%%', [3, 'fertig', y]));
  writeln(strtointdef('12', 5), ' ', strtointdef('1x', 5), ' ', strtointdef('', -1), ' ',
          strtointdef('-2147483648', 0), ' ', strtointdef('$1F', 0), ' ',
          strtointdef(' 8', 0));
  writeln(strtofloatdef('2.5', 0):0:3, ' ', strtofloatdef('x', 7):0:3, ' ', strtofloatdef('', -1.5):0:3, ' ',
          strtofloatdef('-1.25', 0):0:3, ' ', strtofloatdef('1e3', 0):0:3, ' ', strtofloatdef('1,5', 9):0:3)
end.
