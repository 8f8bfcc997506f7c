{ Find and balance nodes: mat's result, position, length and text. }
var t, sk, fd: string; p: tpat; i: integer;

procedure show(caption: string; p: tpat; s: string);
var pos, l, r: integer;
begin
  pos := 0; l := 0;
  r := mat(s, p, pos, l);
  writeln(caption, ': ', r, ' ', pos, ' ', l, ' [', copy(s, pos + 1, l), ']')
end;

begin
  show('bal', pat([lpos(0), bal('/(/)')]), '(a(b)c)d');
  show('bal at 1', pat([lpos(1), bal('/(/)')]), '(a(b)c)d');
  show('bal open', bal('/(/)'), '(a');
  show('bal wrong closer', pat([lpos(0), bal('/(/)/[/]')]), '([)]');
  show('bal nested', bal('/(/)/[/]'), '([])x');
  show('bal scans', bal('/(/)'), 'x(y)z');
  show('balquote', balquote('/(/)', '/#', ''), '(#(#)');
  show('balquote escape', balquote('/(/)', '/''', '\'), '(a\)b)');
  show('quote', quote('/"'), 'a"b c"d');
  show('quote never', quote('/"'), '"b"');
  show('sbal', pat([lpos(0), sbal('/(/)'), 'd', rpos(0)]), 'ab(c)d');
  show('sbal stray', pat([lpos(0), sbal('/(/)'), ')b']), 'a)b');
  show('squote', pat([lpos(0), squote('/#'), 'x']), '#ab#x');
  show('sbalquote', pat([lpos(0), sbalquote('/(/)', '/"', '\'), '!']), '("a)")\(!');
  show('find', pat([find(','), ',']), 'ab,c');
  show('findb', findb(',', '/(/)'), 'f(a,b),c');
  show('find no brackets', find(','), 'f(a,b),c');
  show('findq', findq(',', '/#'), 'a#,#,b');
  show('find never', find(';'), 'abc');
  show('findq unterminated', findq(',', '/#'), 'a#b,c');
  show('findbq', findbq(',', '/(/)', '/"'), '("(",x),y');
  findwith(',', fd, sk);
  show('findwith', findwith(',', fd, sk), 'ab,c');
  writeln('  skipped [', sk, '] found [', fd, ']');
  show('findwithb', findwithb(any(';,'), '/(/)', sk, fd), '(a;b);c');
  writeln('  skipped [', sk, '] found [', fd, ']');
  show('findwithq', findwithq(',', '/"', '\', sk, fd), '"a,\"b",c');
  writeln('  skipped [', sk, '] found [', fd, ']');
  show('find capture', find(',', sk), 'xy,z');
  writeln('  skipped [', sk, ']');
end.
