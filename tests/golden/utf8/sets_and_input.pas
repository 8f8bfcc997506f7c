{ Sets of characters hold any code point in UTF-8 (the part from 256 up as
  ranges), letters holds the Unicode letters and namechars those with the
  digits and _, digits stays 0-9; read takes one whole character. }
var v, w: charset; c, e: char; line: string;
begin
  v := ['a'..'c', 'ä', '€', 'α'..'ω'];
  w := ['b', 'ä', 'β'..'δ'];
  writeln('€' in v, ' ', 'ψ' in v, ' ', 'ä' in v, ' ', 'Ω' in v, ' ', '€' in (v - ['€']));
  writeln('γ' in (v * w), ' ', 'α' in (v * w), ' ', 'b' in (v - w), ' ', 'γ' in (v - w), ' ', 'ω' in (v + w));
  writeln(w <= v, ' ', v <= w, ' ', v = v + w, ' ', w = ['b', 'ä', 'β', 'γ', 'δ']);
  writeln('ж' in letters, ' ', 'ß' in letters, ' ', '中' in letters, ' ', '€' in letters, ' ', '٣' in digits);
  writeln('_' in namechars, ' ', '٣' in namechars, ' ', 'Ω' in namechars, ' ', '·' in letters);
  readln(c);
  readln(e);
  readln(line);
  writeln(c, '|', e, '|', ord(c), ' ', ord(e), '|', line, '|', length(line))
end.
