var d3: string; n3: integer;
procedure upper3(sin: string; var sout: string);
begin
  if pos('halt', sin) > 0 then n3 := n3 div 0;
  sout := uppercase(sin)
end;
begin
  d3 := paramstr(1) + '/';
  n3 := 1;
  textfilter(d3 + 'src.txt', '+', @upper3);
  writeln('nicht erreicht')
end.
