{ A second var of the same name in a script hides the first. }
var v: integer;
var v: string;
begin
  v := 'das zweite v ist ein String';
  writeln(v)
end.
