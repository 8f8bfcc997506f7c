{ round takes halves to the even neighbour; trunc cuts towards zero. }
begin
  writeln(round(2.5), ' ', round(3.5), ' ', round(-2.5), ' ', round(-3.5));
  writeln(round(0.5), ' ', round(1.5), ' ', round(-0.5), ' ', round(-1.5));
  writeln(round(2.4999), ' ', round(2.5001), ' ', round(-2.5001));
  writeln(round(1000000000.0), ' ', round(2147483647.4), ' ', round(-2147483648.4));
  writeln(trunc(-2.7), ' ', trunc(2.7), ' ', trunc(0.9999), ' ', trunc(-0.5));
  writeln(trunc(2147483647.9), ' ', trunc(-2147483648.9));
  { the result must fit a 32-bit integer }
  writeln(round(2147483647.5))
end.
