{ replace with item lists at the same call site over and over: lists of
  literals give the same result every time; a list with a variable, or a
  list variable whose items change, is read afresh at every call. }
var i: integer; s, w: string; pat, rep: array[0..1] of string;
begin
  for i := 1 to 3 do begin
    w := copy('ch', i, 1);
    writeln(replace('the cat, the hat', ['the', ' ', 1], ['X', #45, 7], true, false));
    writeln(replace('the cat, the hat', ['the ', w], [w, i], true, false));
  end;
  pat[0] := 'the'; pat[1] := ' ';
  rep[0] := '<'; rep[1] := '>';
  for i := 1 to 3 do begin
    writeln(replace('the cat, the hat', pat, rep, true, false));
    pat[0] := 'ca'; rep[1] := 'ends';
    if i = 2 then pat[1] := 't';
  end;
end.
