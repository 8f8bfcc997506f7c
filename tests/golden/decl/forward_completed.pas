{ A forward declaration is completed once, later in the text; routines
  declared before the completion call it. }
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
  writeln('p')
end;
begin
  writeln(istgerade(10), istgerade(7), istodd(7));
  q
end.
