{ floattostrf: 0 general, 1 scientific, 2 fixed, 3 number (fixed with ","
  between thousands), 4 currency (the number format and " EUR"). The
  value is rounded to precision significant digits, halves away from 0. }
var x: real;
procedure all(x: real; p, d: integer);
begin
  writeln(floattostrf(x, ffgeneral, p, d), ' | ', floattostrf(x, ffexponent, p, d), ' | ',
    floattostrf(x, fffixed, p, d), ' | ', floattostrf(x, ffcurrency, p, d), ' | ',
    floattostrf(x, 4, p, d))
end;
begin
  all(1234.5, 15, 2);
  all(1234.5, 4, 2);
  all(0.0, 15, 2);
  all(-1234567.891, 15, 3);
  all(0.125, 15, 2);
  all(2.5, 15, 0);
  all(-0.001, 15, 2);
  all(0.006, 15, 2);
  all(999.995, 15, 2);
  all(123456789.0, 5, 2);
  all(1.0 / 3.0, 15, 4);
  all(0.000012345, 6, 3);
  all(1000000.0, 15, 0);
  writeln(floattostrf(1234.5, ffexponent, 6, 0), ' ', floattostrf(1234.5, ffexponent, 6, 4),
    ' ', floattostrf(0.00012, ffexponent, 3, 1));
  writeln(floattostrf(2.0 / 3.0, ffgeneral, 3, 0), ' ', floattostrf(2.0 / 3.0, fffixed, 3, 5));
  x := 1234.5;
  writeln(floattostrf(x, ffcurrency, 15, 2));
  { an unknown format ends the run }
  writeln(floattostrf(x, 5, 15, 2))
end.
