{ Each malformed type is reported; the declaration goes on. }
var t1: ^unbekannt;
var t2: array of real;
var t3: array of 5;
var t4: array 1..2 of integer;
var t5: array[integer] of integer;
var t6: array[1..2] integer;
var t7: set char;
var t8: set of char x;
var t9: (e1, e2 e3);
var t10: record a integer; end;
var t11: record a, : integer end;
var t12: function(a: integer) integer;
var t13: procedure x;
var t14: 5;
var t15: array[1..2000000000] of integer;
var t16: array[1..5000, 1..5000] of integer;
var ok: integer;
begin
  ok := 1;
  writeln('weiter ', ok)
end.
