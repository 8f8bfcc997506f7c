{ A run-time fault in the routine half way through a filter ends the run
  and leaves the source (rewritten in place) and an existing target as
  they were; the temporary file is gone. This one: in place; target.pas:
  to an existing file; text.pas: textfilter in place. }
var d1: string; n1: integer;
procedure upper1(sin: string; var sout: string);
begin
  if sin = 'halt' then n1 := n1 div 0;
  sout := uppercase(sin)
end;
begin
  d1 := paramstr(1) + '/';
  n1 := 1;
  filefilter(d1 + 'src.txt', '+', @upper1);
  writeln('nicht erreicht')
end.
