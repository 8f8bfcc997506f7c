{ fields: per line of text50.txt, the leftmost word, separator, digits
  (see bench/README.md). Usage: tolvar fields.pas <path of text50.txt> }
var f: text; line, w, num: string; sep: charset; p: tpat;
    pos, l, n, cs, x: integer;
begin
  sep := [#0..#255] - ['A'..'Z', 'a'..'z', '0'..'9'];
  p := pat([anyspan(['A'..'Z', 'a'..'z'], w), anyspan(sep), anyspan(['0'..'9'], num)]);
  n := 0; cs := 0;
  assign(f, paramstr(1));
  reset(f);
  while not eof(f) do
  begin
    readln(f, line);
    if mat(line, p, pos, l) = 1 then
    begin
      n := n + 1;
      x := 7 * pos + 131 * length(w) + strtoint(num) mod 9973;
      cs := (cs * 31 + x) mod 1000003
    end
  end;
  close(f);
  writeln('matched=', n, ' checksum=', cs)
end.
