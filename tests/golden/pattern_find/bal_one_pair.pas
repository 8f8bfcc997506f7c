{ bal with one pair of brackets counts the depth; with the same pair given
  twice it keeps the stack of closers. Both find the same groups: nested,
  unclosed, after a stray closer, reaching the end of the line. }
var texts: arrayofstring; i, k: integer;

procedure groups(s: string; p: tpat);
begin
  k := matchall(s, p, texts);
  write(k, ':');
  for i := 0 to k - 1 do write(' [', texts[i], ']');
  writeln
end;

procedure both(s: string);
begin
  groups(s, bal('/(/)'));
  groups(s, bal('/(/)/(/)'))
end;

begin
  both('a(b(c)d)e (f) g');
  both('((x) (y (z)) w');
  both(') (a)) (b');
  both('(a(b)c');
  both('(()())(');
  both('no brackets')
end.
