{ A routine called while readln locates its variables may close the file:
  the next read reports that the file is not open for reading. }
var f: text; a: array[0..1] of string;
function shut: integer;
begin
  close(f);
  result := 1
end;
begin
  assign(f, 'ein.txt');
  reset(f);
  readln(f, a[0], a[shut]);
  writeln('nicht erreicht')
end.
