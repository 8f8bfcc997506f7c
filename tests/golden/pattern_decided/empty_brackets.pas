{ A bracket of no characters never matches (it would open
  brackets forever without moving on); the other pairs of the list work. }
var t: string;

procedure show(caption: string; p: tpat; s: string);
var r: integer;
begin
  t := '';
  r := mat(s, p, t);
  writeln(caption, ': ', r, ' [', t, ']')
end;

begin
  show('empty opener', bal('//()'), '(a(b)c)d');
  show('empty opener at 1', pat([lpos(1), bal('//()')]), '(a(b)c)d');
  show('empty pair beside ()', bal('/(/)//'), 'x(a)b');
end.
