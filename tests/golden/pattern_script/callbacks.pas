{ Script routines inside patterns: func tests, proc acts, sf supplies a
  literal; a routine called during a match may match itself. }
var pp: tpat; calls, r, p, l: integer; v, t, inner: string; ok: boolean;

function yes: boolean; begin result := true end;
function no: boolean; begin result := false end;
function two: integer; begin result := 2 end;
procedure count; begin calls := calls + 1 end;
function twice(s: string): string; begin result := s + s end;

{ a nested match with captures of its own }
function nested: boolean;
var q, m: integer;
begin
  result := mat('xyz', [any('yz', inner), 'z'], q, m) = 1
end;

function onearg(s: string): boolean; begin result := true end;

begin
  writeln(mat('ab', ['a', func(@no), 'b'], t), ' [', t, ']');
  t := '';
  writeln(mat('ab', ['a', func(@yes), 'b'], t), ' [', t, ']');
  writeln(mat('ab', ['a', func(@two), 'b'], t), ' [', t, ']');
  calls := 0;
  writeln(mat('abd', [alt(['a', 'ab']), proc(@count), 'c'], t), ' calls=', calls);
  v := 'ab';
  writeln(mat('xababy', [sf(@twice, v)], p, l), ' ', p, ' ', l);
  v := 'y';
  writeln(mat('xababyy', [sf(@twice, v)], p, l), ' ', p, ' ', l);
  inner := '';
  r := mat('abc', [any('ab', t), func(@nested), 'c'], p, l);
  writeln(r, ' ', p, ' ', l, ' outer=', t, ' inner=', inner);
  writeln(replace('a-b', ['-'], [sf(@twice, v)], true));
  debug(1);
  writeln(mat('a', [func(@yes), 'a'], t));
  debug(0);
  pp := func(@onearg);
  writeln('after the parameter-count message');
end.
