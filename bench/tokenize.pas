{ Benchmark: reads a text of about 50 MB (bench/make_text.py) line by line
  into one string, tokenizes it at blanks and rejoins the pieces with
  blanks; the result must equal the text. With the word "general" the
  general tokenizer is used (bracket pairs "()" and the quote '"').
  Usage: tolvar bench/tokenize.pas <dir> [general] }
var f: text; line, s, r: string; a: arrayofstring; i, n: integer;
begin
  assign(f, paramstr(1) + '/tokenize_input.txt');
  reset(f);
  s := '';
  while not eof(f) do begin
    readln(f, line);
    s := s + line;
    s := s + #10
  end;
  close(f);
  if paramstr(2) = 'general' then
    a := tokenize(s, ' ', '/(/)', '"')
  else
    a := tokenize(s, ' ');
  n := length(a);
  r := '';
  for i := 0 to n - 1 do begin
    if i > 0 then r := r + ' ';
    r := r + a[i]
  end;
  writeln(n, ' Stuecke, ', length(s), ' Zeichen');
  if r = s then writeln('gleich') else writeln('verschieden')
end.
