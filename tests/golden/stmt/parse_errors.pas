{ Statement errors while compiling, each with its source line and caret.
  A missing keyword is not consumed and the statement is built all the
  same, so the program still runs. }
var x, i: integer; a: arrayofinteger;
procedure p(k: integer);
begin
  write('p', k, ' ')
end;
procedure q;
begin
  write('q ')
end;
procedure nevercalled;
begin
  for a[1] := 1 to 2 do ;
  for i := 1 2 do ;
  case 5 of 1: ; end;
  case a[1] of 1: ; end
end;
begin
  x := 1;
  if x = 1 writeln('then without then');
  if x = 1 then writeln('a') writeln('b');
  while x < 3 x := x + 1;
  while x < 5 do x := x + 1 writeln('x=', x);
  repeat x := x - 1 until x < 3 x := 7;
  writeln('x=', x);
  for i 1 to 2 do p(i);
  for i := 1 downto 2 do writeln('never');
  case x 7: writeln('seven'); end;
  case x of 7 writeln('seven again'); end;
  case x of x: writeln('never'); 7: writeln('label 7'); end;
  p(1, 2); p; q(1); q();
  writeln;
  3 + 4;
  begin writeln('block') ;
  writeln('after');
  repeat writeln('repeat body') end
end.
