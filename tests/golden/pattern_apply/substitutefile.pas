{ substitutefile over files (line ends CR LF, LF and CR read alike, each
  written back as it was read, a missing last one stays missing) and over
  the console; the output may be the input itself. }
var dir: string;
begin
  dir := paramstr(1) + '/';
  substitutefile(dir + 'in.txt', dir + 'out.txt', ['the'], ['THEE'], true);
  substitutefile(dir + 'same.txt', dir + 'same.txt', [lpos(0)], ['x-'], false, false, false);
  writeln('console:');
  substitutefile('', '', [any('aeiou')], ['*'], true);
  writeln('done');
  substitutefile(dir + 'missing.txt', dir + 'x.txt', ['a'], ['b']);
  writeln('not reached');
end.
