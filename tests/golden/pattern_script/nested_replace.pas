{ A routine called from inside a replace loop runs replace loops of its
  own, in the matched pattern and in the replacement; the outer loop goes
  on over its own text. }
var v, w: string;
function swapped(s: string): string;
begin
  result := replace(s + '-' + s, ['-'], ['+'], true, false)
end;
function plain: boolean;
begin
  w := replace('one two', ['o'], ['0'], true, false);
  result := true
end;
begin
  v := 'ab';
  writeln(replace('x-y-z-end', ['-'], [sf(@swapped, v)], true, false));
  writeln(replace('the cat, the hat', ['the', func(@plain)], ['THE'], true, false), ' ', w);
  { recursive: the replacement is itself replaced }
  writeln(replace('aXb', ['X'], ['<X>'], true, false));
  writeln(replace('a long line ' + 'with the the the words', ['the'], ['THEE'], true, false));
end.
