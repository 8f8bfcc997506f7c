{ The awk one-liner that adds up the number of fields of every line: a
  filter function that counts and drops every line.
  Usage: tolvar count_fields.pas <file> }
var a: arrayofstring; t: integer;
function count(sin: string; var sout: string): boolean;
begin
  t := t + fields(sin, a);
  result := false
end;
begin
  filefilter(paramstr(1), '', @count);
  writeln(t)
end.
