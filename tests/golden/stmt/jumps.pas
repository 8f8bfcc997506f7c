{ break and continue act on the innermost loop; exit ends the routine it
  is in, however deep in loops and blocks; the statements after a jump in
  the same block are skipped. }
var i, j: integer;
procedure p(k: integer);
begin
  for i := 1 to 10 do begin
    while true do begin
      if i = k then exit;
      break
    end;
    write('p', i, ' ')
  end;
  writeln('never')
end;
function f(k: integer): integer;
begin
  result := k;
  if k > 0 then begin
    result := k * 10;
    exit;
    result := 0
  end;
  result := -1
end;
begin
  for i := 1 to 3 do begin
    for j := 1 to 3 do begin
      if j = 2 then break;
      write(i, j, ' ')
    end;
    write('/ ')
  end;
  writeln('i=', i, ' j=', j);
  for i := 1 to 5 do begin
    if i mod 2 = 0 then continue;
    write(i, ' ')
  end;
  writeln('i=', i);
  i := 0;
  while i < 5 do begin
    i := i + 1;
    if i = 2 then continue;
    if i = 4 then break;
    write(i, ' ')
  end;
  writeln('i=', i);
  i := 0;
  repeat
    i := i + 1;
    if i < 3 then continue;
    write(i, ' ')
  until i >= 4;
  writeln('i=', i);
  i := 0;
  repeat
    i := i + 1;
    if i = 2 then break
  until false;
  writeln('i=', i);
  i := 0;
  repeat
    i := i + 1;
    continue;
    writeln('never')
  until i = 3;
  writeln('i=', i);
  for j := 1 to 2 do begin
    p(3);
    writeln('after p j=', j)
  end;
  writeln(f(2), ' ', f(0));
  for i := 1 to 3 do begin
    case i of
      2: break;
    else write(i, ' ')
    end
  end;
  writeln('i=', i);
  begin
    writeln('in block');
    exit;
    writeln('never')
  end;
  writeln('never')
end.
