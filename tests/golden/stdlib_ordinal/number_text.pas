{ inttostr, strtoint (decimal and "$" hexadecimal) and strtofloat (with
  "." as the decimal separator). }
var r: real;
begin
  writeln('[', inttostr(0), '] [', inttostr(-42), '] [', inttostr(2147483647), ']');
  writeln(inttostr(-2147483647 - 1));
  writeln(strtoint('0'), ' ', strtoint('-42'), ' ', strtoint('+7'), ' ', strtoint('  12'));
  writeln(strtoint('2147483647'), ' ', strtoint('-2147483648'), ' ', strtoint('007'));
  writeln(strtoint('$1F'), ' ', strtoint('$ff'), ' ', strtoint('-$10'), ' ', strtoint('$7FFFFFFF'));
  writeln(strtoint('$FFFFFFFF'), ' ', strtoint('$80000000'));
  writeln(strtoint(inttostr(-123456)));
  r := strtofloat('3.25'); writeln(r);
  writeln(strtofloat('-1e3'), strtofloat('.5'), strtofloat('2.'), strtofloat('  +2.5E-1  '));
  writeln(strtofloat('7'), strtofloat('1e-400'), strtofloat('0.0'));
  writeln(strtofloat('123456.789'):12:3);
  writeln(strtoint('4') + round(strtofloat('2.5')))
end.
