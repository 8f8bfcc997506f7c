{ Names the script already uses: routines, types and constants report the
  clash, and the program does not run (a second var hides the first
  without a report: var_hides_var). }
var v: integer;
var v: string;
var w: integer;
type t = integer;
const n = 1;
const k = 1;
procedure w;
begin
  writeln('Prozedur w verdeckt die Variable w')
end;
function n: integer;
begin
  result := 5
end;
type t = string;
const k = 2;
var tv: t;
begin
  v := 'das zweite v ist ein String';
  writeln(v);
  w;
  writeln('n = ', n);
  tv := 'neues t';
  writeln(tv);
  writeln('k = ', k)
end.
