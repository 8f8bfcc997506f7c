{ n updates l.values[key] := value over 50,000 keys: the time grows with
  n, not with n times the list's size. Usage: tolvar values_updates.pas <n> }
var l: tstringlist; i, n: integer;
begin
  n := strtoint(paramstr(1));
  for i := 1 to n do
    l.values[inttostr(i mod 50000)] := inttostr(i);
  writeln(l.count, ' ', l.values['123'])
end.
