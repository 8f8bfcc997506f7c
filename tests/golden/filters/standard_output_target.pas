{ The process's own output named as a file (/dev/stdout, /dev/fd/1) is
  written where it stands, after what the console holds, never replaced
  by a file; a device (/dev/null) is written to. }
procedure up(sin: string; var sout: string); begin sout := uppercase(sin) end;
begin
  writeln('vorher');
  filefilter('in.txt', '/dev/stdout', @up);
  filetest('in.txt', '/dev/fd/1', @up);
  filefilter('in.txt', '/dev/null', @up);
  writeln('nachher')
end.
