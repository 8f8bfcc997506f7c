{ A file passed to a routine, as var or value parameter, is the same
  open file: writing, reading and eof work through the parameter. }
var f: text;
procedure schreibe(var g: text);
begin
  writeln(g, 'ueber var');
  write(g, 'x');
  writeln(g)
end;
procedure schreibewert(g: text);
begin
  writeln(g, 'ueber Wert')
end;
procedure lies(var g: text);
var t: string;
begin
  while eof(g) = 0 do begin
    readln(g, t);
    writeln('[', t, ']')
  end
end;
begin
  assign(f, paramstr(1) + '/aus.txt');
  rewrite(f);
  schreibe(f);
  schreibewert(f);
  close(f);
  reset(f);
  lies(f);
  close(f)
end.
