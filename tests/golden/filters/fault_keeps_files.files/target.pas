var d2: string; n2: integer;
procedure upper2(sin: string; var sout: string);
begin
  if sin = 'halt' then n2 := n2 div 0;
  sout := uppercase(sin)
end;
begin
  d2 := paramstr(1) + '/';
  n2 := 1;
  filefilter(d2 + 'src.txt', d2 + 'old.txt', @upper2);
  writeln('nicht erreicht')
end.
