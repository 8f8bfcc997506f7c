{ Text files with LF, CR, CR LF or mixed line ends read the same way. }
procedure lies(name: string);
var f: text; a, b: string; leer: string; x, y: integer;
begin
  assign(f, paramstr(1) + '/' + name);
  reset(f);
  readln(f, a, b, leer);
  read(f, x, y);
  writeln(name, ': [', a, '] [', b, '] [', leer, '] ', x + y, ' eof=', eof(f));
  close(f)
end;
begin
  lies('lf.txt');
  lies('cr.txt');
  lies('crlf.txt');
  lies('gemischt.txt')
end.
