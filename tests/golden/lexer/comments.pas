var x: integer;
begin
  x := 1; { x := 2;
  x := 3; }
  (* x := 4; *) x := x + 10; // x := 100;
  x := x (* inline *) * 2 { braces } + 1;
  (* a brace } does not end this comment *)
  { nor does *) end this one }
  (* spans
     lines *) writeln(x); // 23
  writeln('{kein Kommentar}', '(*', '//')
end.
