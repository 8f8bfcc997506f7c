{ The awk one-liner that prints the second field, a blank, the first field.
  Usage: tolvar swap_fields.pas <file> }
var a: arrayofstring;
procedure swap(sin: string; var sout: string);
begin
  if fields(sin, a) >= 2 then sout := a[1] + ' ' + a[0]
  else if length(a) = 1 then sout := ' ' + a[0]
  else sout := ' '
end;
begin
  filefilter(paramstr(1), '', @swap)
end.
