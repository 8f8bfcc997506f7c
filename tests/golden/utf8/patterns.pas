{ The pattern engine in UTF-8: cursors, lengths and the positions that
  mat, matchall and curs give count characters, as do len, arb, tab, rtab,
  lpos, rpos and the start arguments; sets hold any code point; letters
  are the Unicode letters, so names and word boundaries take umlauts. }
var p, l, k: integer; s, w: string; a: arrayofinteger; t: arrayofstring;
begin
  s := 'Öl für Bäume, ГРУША и 2 €';
  if mat(s, anyspan(letters), p, l) = 1 then writeln('Wort ', p, ' ', l);
  if mat(s, 5, anyspan(letters), p, l) = 1 then writeln('ab 5: ', p, ' ', l);
  writeln(matchall(s, name, a, t), ': ', a[0], ' ', a[1], ' ', a[2], ' ', a[3], ' ', t[3]);
  writeln(match(s, [len(3)]), '|', match(s, [tab(6), len(2)]), '|', match(s, [rtab(3)]), '|');
  writeln(match(s, [lpos(7), anyspan(letters)]), '|', match(s, [len(1), rpos(0)]), '|');
  writeln(replace(s, [curs(k), len(1)], ['.'], true), ' ', k);
  writeln(replace('äöü', [len(1), arb(0)], ['<', 'x', '>'], true));
  writeln(match(s, [span('lÖ'), ' ', notany('abc'), notany('xü')]), '|', match(s, [upto(' '), ' ', any('fü'), upto(['ä']), len(1)]));
  writeln(match(s, [upto(['€'])]), '|', match(s, any(['€', 'ä'])), '|', match(s, notany('ÖL')), '|');
  writeln(replace(s, any(letters - ['ä', 'ü']), ['*'], true));
  writeln(replace(s, [wordstart, any(letters)], ['X'], true));
  writeln(replace('aäa', [], ['-'], true));
  w := 'Straße';
  writeln(replace('die Straße, DIE STRASSE', [sv(w)], ['X'], true));
  if mat('x(ä(ö)ü)y', bal('/(/)'), p, l) = 1 then writeln('bal ', p, ' ', l);
  writeln(match('ab€cd', [arb(1), 'c']), '|', match('€€€', [len(2), rpos(1)]), '|');
  { In the replace loop positions count in the text as far as it is
    replaced: the second x stands after ä€€ä. }
  writeln(replace('äxäxä', [any(['x']), curs(k)], ['€€'], true), ' ', k);
  writeln(replace('äxäxä', [tab(4), len(1)], ['€€'], true), '|', replace('ääää', [len(1), rtab(1)], ['-'], true));
  { A start inside a word: the letter before it counts, umlaut or not. }
  if mat('überall', 1, [wordstart, len(1)], p, l) = 0 then writeln('kein Wortanfang ab 1');
  if mat('ab überall', 3, [wordstart, len(1)], p, l) = 1 then writeln('Wortanfang bei ', p)
end.
