{ trim cuts characters of code 32 and below at both ends; lowercase and
  uppercase change A to Z and a to z only (bytes of the code page stay). }
var s: string; c: char;
begin
  s := '  mitte  ';
  writeln('[', trim(s), '] [', s, ']');
  s := #9#13#10' a b '#0#10;
  writeln('[', trim(s), ']');
  writeln('[', trim(''), '] [', trim('   '), '] [', trim('x'), ']');
  s := #160'x'#160;
  writeln(length(trim(s)));
  c := ' ';
  writeln('[', trim(c), '] [', trim('y'), '] [', trim(42), ']');
  writeln(lowercase('ÄB'), ' ', uppercase('äb'), ' ', lowercase('Hallo WELT 123'), ' ', uppercase('Hallo welt_1'));
  c := 'Q';
  writeln(lowercase(c), uppercase('q'), lowercase(''));
  writeln(lowercase(5))
end.
