{ loadfromfile replaces the strings by the lines of a file; CR LF, LF and
  CR each end a line, a last line without an end counts, a final line end
  adds no empty string. Saving the loaded list writes CR LF throughout. }
program load;
var sl: tstringlist;

procedure show(name: string);
var i: integer;
begin
  sl.loadfromfile(paramstr(1) + '/' + name);
  write(name, ' ', sl.count, ':');
  for i := 0 to sl.count - 1 do write(' [', sl[i], ']');
  writeln
end;

begin
  sl.add('alt');
  sl.add('alt2');
  show('gemischt.txt');
  sl.savetofile(paramstr(1) + '/aus.txt');
  show('crende.txt');
  show('leerzeilen.txt');
  show('leer.txt');
  show('aus.txt')
end.
