{ Lines end where the file has CR LF, LF or CR (an empty line between two
  CRs, a last line without an end); bytes pass unchanged, NUL included;
  every line is written with the line end it was read with, so the copy
  equals the source byte for byte. textfilter hands the routine the whole
  text with CR LF after every line, once, and writes text after the last
  CR LF of the result as a last line; the result's lines end as the
  source's lines did, its last line as the source's last line. }
var d: string; calls: integer;
procedure same(sin: string; var sout: string);
begin
  sout := sin
end;
procedure lengths(sin: string; var sout: string);
begin
  sout := inttostr(length(sin))
end;
procedure whole(sin: string; var sout: string);
begin
  calls := calls + 1;
  writeln('Laenge ', length(sin), ', CR LF am Ende: ', copy(sin, length(sin) - 1, 2) = #13#10);
  sout := sin + 'Ende'
end;
begin
  d := paramstr(1) + '/';
  filefilter(d + 'mixed.txt', '', @lengths);
  filefilter(d + 'mixed.txt', d + 'copy.txt', @same);
  textfilter(d + 'mixed.txt', d + 'text.txt', @whole);
  writeln(calls, ' Aufruf')
end.
