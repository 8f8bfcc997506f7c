{ A file filtered in place keeps its line ends, line by line: LF, CR LF
  and CR stay, a missing last line end stays missing; filefilter,
  filetest, textfilter and substitutefile with '+' alike. A routine that
  changes nothing leaves the file byte for byte as it was. }
procedure up(sin: string; var sout: string); begin sout := uppercase(sin) end;
procedure same(sin: string; var sout: string); begin sout := sin end;
procedure withl(sin: string; var sout: string);
begin
  if pos('l', sin) > 0 then sout := sin else sout := ''
end;
begin
  filefilter('lf.txt', '+', @up);
  filetest('crlf.txt', '+', @withl);
  substitutefile('noend.txt', '+', ['a'], ['A'], true);
  textfilter('cr.txt', '+', @same);
  filefilter('same.txt', '+', @same);
  filetest('same.txt', '+', @same);
  textfilter('same.txt', '+', @same);
  substitutefile('same.txt', '+', ['x'], ['y'], true);
  writeln('fertig')
end.
