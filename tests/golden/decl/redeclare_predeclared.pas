{ Predeclared names may be declared again; the script's declaration
  hides the built-in from then on. }
procedure write(a: integer);
begin
  writeln('eigenes write: ', a)
end;
function copy(s: string; n: integer): string;
begin
  result := s + '/' + s
end;
var eof: integer;
type text = string;
const trim = 'keine Funktion';
var t: text;
begin
  write(7);
  writeln(copy('ab', 1));
  eof := 3;
  writeln('eof = ', eof);
  t := 'ein String';
  writeln(t);
  writeln(trim)
end.
