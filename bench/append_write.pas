{ Appends 1,000,000 three-character pieces to a string, then writes
  1,000,000 lines to a file (the file goes to the folder given as the
  first argument, or to the interpreter's folder). }
var s: string;
    i: integer;
    f: text;
begin
  s := '';
  for i := 1 to 1000000 do s := s + 'abc';
  writeln(length(s));
  assign(f, paramstr(1) + '/append_write.txt');
  rewrite(f);
  for i := 1 to 1000000 do writeln(f, 'line ', i);
  close(f)
end.
