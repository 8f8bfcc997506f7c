{ format: %d %u %x %s %f %e %g %n and %% with argument index, width,
  precision, "-" and "*"; the arguments may be expressions. }
program formats;
var x: real; n: integer;
procedure t(s: string);
begin writeln('[', s, ']') end;
begin
  x := 1234.5; n := -42;
  t(format('%d|%5d|%-5d|%.5d|%8.3d|%-8.3d|%d', [42, 42, 42, 42, 42, n, n * 2]));
  t(format('%u|%x|%4x|%.4x|%-6x|%X', [n, 255, 255, 255, 255, n]));
  t(format('%s|%5s|%-5s|%.2s|%6.2s|%s', ['abc', 'abc', 'abc', 'abc', 'abc', 'c']));
  t(format('%f|%.0f|%.3f|%10.1f|%-10.1f|%f', [3.14159, 2.5, -0.0001, x, x, 100000000000000000000.0]));
  t(format('%e|%.3e|%12.2e|%e', [x, x, -0.000123, 0.0]));
  t(format('%g|%.3g|%.15g|%g|%g|%.4g', [x, x, 1 / 3, 100.0, 0.0001, 0.00001234]));
  t(format('%n|%.0n|%.3n|%n', [1234567.891, 1234567.891, -1234.5, 12]));
  t(format('%%|100%%|%1:s %0:s %s|%*d|%-*d|%.*f', ['a', 'b', 5, 42, 4, 7, 2, x]));
  t(format('ohne Direktive', []));
  t(format('', []));
  t(format('%d Zeilen, %s', [3, 'fertig']))
end.
