{ A capture target and the variable of sv are the script variable, not the
  string that happens to be in it; a pattern that outlives the routine
  whose local it names writes nowhere. }
var w, v, g: string; p, q: tpat; r: integer;

function makepattern: tpat;
var local: string;
begin
  local := 'before';
  result := pat([any('xy', local), 'z']);
  r := mat('az yz', result, g);
  writeln('inside: ', r, ' ', g, ' local=', local)
end;

procedure other;
var mine: string;
begin
  mine := 'mine';
  r := mat('xz', q, g);
  writeln('other: ', r, ' ', g, ' mine=', mine)
end;

begin
  p := pat([any('ab', w), 'c']);
  w := '';
  writeln(mat('xbc', p), ' w=', w);
  w := 'reset';
  writeln(mat('xac', p), ' w=', w);
  v := 'ab';
  q := pat(['<', sv(v), '>']);
  v := 'cd';
  writeln(mat('<ab> <cd>', q, g), ' ', g);
  q := makepattern;
  writeln(mat('yz', q, g), ' ', g, ' (top level: the local is gone)');
  other;
end.
