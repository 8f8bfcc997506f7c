{ The awk one-liner a[$0]++ that keeps the first copy of each line, letter case counting.
  Usage: tolvar unique_lines.pas <file> }
var seen: tstringlist;
function firstcopy(sin: string; var sout: string): boolean;
begin
  result := seen.indexof(sin) < 0;
  if result then seen.add(sin);
  sout := sin
end;
begin
  seen.casesensitive := true;
  filefilter(paramstr(1), '', @firstcopy)
end.
