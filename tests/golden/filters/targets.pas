{ The target conventions of the filters: an empty target is the console,
  a named target gets every line with CR LF, "+" rewrites the source in
  place, "-" and "-name" keep only the lines the routine changed; a target
  equal to the source is rewritten like "+". No temporary file is left. }
var d: string;
procedure upper(sin: string; var sout: string);
begin
  sout := uppercase(sin)
end;
begin
  d := paramstr(1) + '/';
  writeln('-- leer');
  filefilter(d + 'in.txt', '', @upper);
  writeln('-- Datei');
  filefilter(d + 'in.txt', d + 'out.txt', @upper);
  writeln('-- +');
  filefilter(d + 'inplace.txt', '+', @upper);
  writeln('-- -');
  filefilter(d + 'in.txt', '-', @upper);
  writeln('-- -name');
  filefilter(d + 'in.txt', '-' + d + 'changed.txt', @upper);
  writeln('-- Ziel gleich Quelle');
  filefilter(d + 'same.txt', d + 'same.txt', @upper);
  writeln('-- filetest und textfilter mit -');
  filetest(d + 'in.txt', '-', @upper);
  textfilter(d + 'in.txt', '-', @upper);
  writeln('-- Ende')
end.
