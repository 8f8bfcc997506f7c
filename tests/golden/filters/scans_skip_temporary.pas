{ While a filter writes its target, the routine it calls sees the folder
  as it was: findfirst (hidden entries too) and filecopy over the folder
  skip the filter's temporary file. }
var seen, offered: string; done: boolean; sr: tsearchrec; n: integer;
procedure keep(sin: string; var sout: string);
begin
  offered := offered + sin + ' ';
  sout := sin
end;
procedure scan(sin: string; var sout: string);
begin
  if not done then
  begin
    done := true;
    n := findfirst('./*', 63, sr);
    while n = 0 do
    begin
      if (sr.name <> '.') and (sr.name <> '..') then seen := seen + sr.name + ' ';
      n := findnext(sr)
    end;
    findclose(sr);
    filecopy('', '', @keep)
  end;
  sout := uppercase(sin)
end;
begin
  done := false;
  filefilter('text.txt', '+', @scan);
  writeln(seen);
  writeln(offered)
end.
