{ filecopy into another folder copies (bytes unchanged) and creates the
  folder with its parents; a second run finds every name taken and skips.
  A target that is a file, a missing source folder and a routine that does
  not fit are reported, and the script goes on. }
var d: string;
procedure tocopy(sin: string; var sout: string);
begin
  sout := copy(sin, 1, pos('.', sin)) + 'copy'
end;
procedure wrong(sin: string);
begin
end;
begin
  d := paramstr(1) + '/';
  filecopy(d + 'src', d + 'out/neu', @tocopy);
  filecopy(d + 'src', d + 'out/neu/', @tocopy);
  filecopy(d + 'src', d + 'plain', @tocopy);
  filecopy(d + 'fehlt', d + 'out', @tocopy);
  filecopy(d + 'src', d + 'out', @wrong);
  writeln('weiter')
end.
