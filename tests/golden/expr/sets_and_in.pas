{ Set constructors are evaluated while compiling; `in` takes a character
  or the first character of a string, and binds like "+". }
const lo = 'c';
var v, w: charset; s: string; c: char;
begin
  v := ['a'..'e', 'x', 'yz'];
  w := [lo..'f'];
  writeln('a' in v, 'e' in v, 'f' in v, 'x' in v, 'y' in v, 'z' in v);
  writeln('c' in w, 'f' in w, 'b' in w, 'A' in [], 'a' in ['a'..'a'], 'b' in ['c'..'a']);
  s := 'xyz'; c := 'y';
  writeln(s in ['x'], c in ['x'], 'zx' in v, ' ', 'x' in v + 1, ' ', 'x' in v = 1);
  { so 'x' in v + w is ('x' in v) + w, an integer and a set }
  writeln('x' in v + w);
  writeln('d' in v * w, 'a' in v * w, 'a' in (v - w), 'd' in (v - w), 'f' in (v + w), 'q' in (v + w));
  writeln(v = v, ' ', v = w, ' ', v <> w, ' ', ['a'] <= v, ' ', v <= ['a'], ' ', v >= ['a', 'x'], ' ', [] <= w);
  writeln(['c'..'e'] = v * w, ' ', [] = v - v, ' ', ['a', 'b'] = ['b', 'a'], ' ', ['a'..'c'] = ['a', 'b', 'c']);
  writeln('A' in letters, '_' in letters, '_' in namechars, '7' in digits, #228 in letters, ' ' in letters);
  writeln(#0 in [#0], #255 in [#255], #255 in [#0..#254], 'x' in [' '..'~'])
end.
