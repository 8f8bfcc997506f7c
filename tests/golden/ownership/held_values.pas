{ A value that a built-in or an operand has already read does not change
  when a later argument's evaluation changes the variable in place. }
type pair = record n: integer; s: string end;
var s: string; i: integer; c: char; a: arrayofstring; r, q: pair;
  rs: array[0..1] of pair;
function setchar: string;
begin s := 'c'; result := 'zxabz' end;
function inserting: string;
begin insert('q', s, 1); result := 'zxabz' end;
function deleting: string;
begin delete(s, 1, 1); result := 'zxabz' end;
function indexing: string;
begin s[1] := 'y'; result := 'zxabz' end;
function growing: string;
begin setlength(s, 1); result := 'zxabz' end;
function counting: integer;
begin for i := 1 to 3 do ; result := 0 end;
function stepping: integer;
begin inc(i, 100); result := 0 end;
function elementchange: integer;
begin a[0] := 'c'; insert('!', a[1], 1); result := 0 end;
function fieldchange: integer;
begin r.n := 99; rs[0].s := 'neu'; result := 0 end;
begin
  s := 'xab'; writeln(pos(s, setchar()), ' ', s);
  s := 'xab'; writeln(pos(s, inserting()), ' ', s);
  s := 'xab'; writeln(pos(s, deleting()), ' ', s);
  s := 'xab'; writeln(pos(s, indexing()), ' ', s);
  s := 'xab'; writeln(pos(s, growing()), ' ', s);
  i := 7; writeln(i, ' ', counting(), ' ', i);
  i := 7; writeln(i + stepping(), ' ', i);
  setlength(a, 2); a[0] := 'ab'; a[1] := 'cd';
  writeln(a[0], a[1], elementchange(), ' ', a[0], a[1]);
  r.n := 1; rs[0].s := 'alt';
  writeln(r.n, ' ', rs[0].s, fieldchange(), ' ', r.n, ' ', rs[0].s);
  { records copied into other records and arrays stay independent }
  q := r; q.s := 'q'; r.s := 'r';
  rs[1] := q; rs[1].n := 5;
  writeln(r.s, q.s, rs[1].s, ' ', q.n, ' ', rs[1].n)
end.
