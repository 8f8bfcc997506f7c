{ alternation: counts the lines of a text that hold any word of a list.
  Usage: tolvar alternation.pas <text> <word list, one word a line> }
var f: text; line, w: string; words: array of string; p: tpat; n, k: integer;
begin
  k := 0;
  assign(f, paramstr(2));
  reset(f);
  while not eof(f) do
  begin
    readln(f, w);
    setlength(words, k + 1);
    words[k] := w;
    k := k + 1
  end;
  close(f);
  p := alt(words);
  n := 0;
  assign(f, paramstr(1));
  reset(f);
  while not eof(f) do
  begin
    readln(f, line);
    if mat(line, p) = 1 then n := n + 1
  end;
  close(f);
  writeln('lines=', n)
end.
