{ With the dump switch on (trace 20), mat first writes a memory dump. }
var s: string; n: integer;
begin
  s := 'abc';
  trace(20);
  n := mat(s, ['b']);
  trace(0);
  writeln(n);
end.
