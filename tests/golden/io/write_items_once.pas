{ Every write item is evaluated exactly once, the first one included; a
  function call as an item writes its result. }
var n: integer; f: text;
function naechste: integer;
begin
  n := n + 1;
  result := n
end;
function wort: string;
begin
  n := n + 10;
  result := 'wort'
end;
begin
  n := 0;
  writeln(naechste, ' ', naechste, ' ', naechste);
  writeln('n = ', n);
  write(naechste);
  writeln(' n = ', n);
  writeln(wort:6, naechste:3);
  writeln('n = ', n);
  assign(f, paramstr(1) + '/zaehler.txt');
  rewrite(f);
  writeln(f, naechste, wort);
  close(f);
  writeln('n = ', n)
end.
