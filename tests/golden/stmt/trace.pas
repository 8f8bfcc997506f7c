{ trace(10) sets the statement trace: assignments, if, repeat and for show
  their class and source line with a caret after the text read when they
  were made; each assignment then shows target := value. Blocks, while and
  case statements show no position. }
var x: integer; s: string; c: char; a: arrayofinteger; r: real;
begin
  trace(10);
  x := 5;
  s := 'hello world!';
  c := s[1];
  if x > 2 then x := x + 1 else x := 0;
  while x < 7 do x := x + 1;
  repeat x := x - 1 until x < 6;
  for x := 1 to 2 do a[x] := x * 10;
  case x of 3: r := 2.5; end;
  s[1] := 'H';
  begin
    x := -x
  end;
  trace(0);
  writeln(s, ' ', x, ' ', c, ' ', a[1], a[2], ' ', r)
end.
