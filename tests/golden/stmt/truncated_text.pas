{ The text ends in the middle of a statement: every open construct is
  reported once at the end of the text, and what was complete runs. }
var x: integer;
begin
  x := 1;
  writeln('x=', x);
  while x < 3 do begin
    x := x + 1;
    if x = 2 then begin
      writeln('two');
      case x of
        2: writeln('case two');
        3: x := (x *