{ A match may end past the end of its text (tab(n) with n beyond it): the
  loops that cut the text take what is there, with and without all, over
  a line and over a file; nothing is lost and no temporary file stays. }
begin
  writeln('before');
  writeln(replace('abc', [tab(5)], ['x']));
  writeln(replace('abc', [tab(5)], ['x'], true));
  writeln(replace('abc', [len(1), tab(9)], ['x'], true, false, false, 2));
  writeln(match('abc', [tab(5)], true));
  substitutefile('in.txt', 'out.txt', [tab(5)], ['x'], true);
  writeln('after')
end.
