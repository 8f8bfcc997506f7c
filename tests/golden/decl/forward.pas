{ A forward declaration is completed once; a further complete
  declaration of the same routine is reported, and the program does not
  run (forward_completed shows the completed declarations running). }
function istodd(n: integer): integer; forward;
function istgerade(n: integer): integer;
begin
  if n = 0 then result := 1 else result := istodd(n - 1)
end;
function istodd(n: integer): integer;
begin
  if n = 0 then result := 0 else result := istgerade(n - 1)
end;
procedure p; forward;
procedure q;
begin
  write('q ruft p: ');
  p
end;
procedure p;
begin
  writeln('erstes p')
end;
procedure p;
begin
  writeln('zweites p')
end;
function f: integer;
begin
  result := 1
end;
function f: integer;
begin
  result := 2
end;
begin
  writeln(istgerade(10), istgerade(7), istodd(7));
  q;
  writeln(f)
end.
