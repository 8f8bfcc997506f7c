{ A filter routine may be a function with a boolean result: false drops
  the line; a true line writes sout, and each line break in sout (CR LF,
  LF or CR) starts another line, every line getting the file's line end
  (a break at the very end is followed by an empty line; an empty sout is
  one empty line).
  filetest keeps the input line when the result is true; textfilter
  writes nothing when it is false. Any other result type is refused, and
  so is a function that never sets its result (lines.txt stays whole). }
var seen: tstringlist;

{ the first copy of each line, letter case counting }
function firstcopy(sin: string; var sout: string): boolean;
begin
  result := seen.indexof(sin) < 0;
  if result then seen.add(sin);
  sout := sin
end;

function split(sin: string; var sout: string): boolean;
begin
  result := sin <> 'x';
  if sin = 'last' then sout := ''
  else if sin = '' then sout := 'lf'#10'crlf'#13#10'cr'#13'end'
  else sout := '> ' + sin + #10
end;

function long(sin: string; var sout: string): boolean;
begin
  sout := 'unused';
  result := length(sin) > 1
end;

function same(sin: string; var sout: string): boolean;
begin
  result := true;
  if sin = 'x' then sout := 'X' else sout := sin
end;

function notbool(sin: string; var sout: string): integer;
begin
  result := 1
end;

{ never names result: every line would be dropped, so it is refused }
function forgot(sin: string; var sout: string): boolean;
begin
  sout := sin
end;

begin
  seen.casesensitive := true;
  filefilter('lines.txt', 'split.txt', @split);
  filefilter('lines.txt', '+', @firstcopy);
  writeln('--');
  filetest('split.txt', '', @long, true);
  writeln('-- nur geaenderte');
  filefilter('lines.txt', '-', @same);
  writeln('-- text');
  textfilter('lines.txt', '', @long);
  seen.clear;
  textfilter('lines.txt', '', @firstcopy);
  filefilter('lines.txt', '', @notbool);
  filefilter('lines.txt', '+', @forgot);
  writeln('weiter')
end.
