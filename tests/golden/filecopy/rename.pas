{ filecopy with an empty target folder renames, in name order, every
  regular file directly in the folder (hidden ones too, not the
  subfolder's) whose new name differs; it never overwrites: an existing
  name, or one an earlier file of this run took, skips the file. Names
  with a '/' and the names '.' and '..' are refused. A target folder that
  is the source folder again (another spelling) renames too. }
var d: string;
procedure tobak(sin: string; var sout: string);
var p: integer;
begin
  p := pos('.txt', sin);
  if sin = 'dots.txt' then sout := '..'
  else if sin = 'dot.txt' then sout := '.'
  else if sin = 'slash.txt' then sout := 'sub/slash.txt'
  else if pos('one', sin) = 1 then sout := 'one.txt'
  else if p > 0 then sout := copy(sin, 1, p - 1) + '.bak'
  else sout := ''
end;
procedure back(sin: string; var sout: string);
begin
  if sin = 'a.bak' then sout := 'a.txt' else sout := sin
end;
begin
  d := paramstr(1);
  filecopy(d, '', @tobak);
  filecopy(d + '/', d + '/./sub/..', @back)
end.
