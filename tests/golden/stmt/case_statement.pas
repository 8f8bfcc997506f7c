{ A case compares its variable with one label per arm, in order: an
  integer by value, a character by code, a string by the code of its first
  character. Labels are integer, character or string literals or
  constants. }
const two = 2; bee = 'b';
var i: integer; c: char; s: string; r: real;
procedure show(var k: integer);
begin
  case k of
    1: writeln('var one');
    2: writeln('var two');
  else writeln('var other')
  end
end;
procedure local;
var m: integer;
begin
  m := 3;
  case m of 3: writeln('local three'); end
end;
begin
  for i := 0 to 4 do
    case i of
      1: writeln('one');
      two: writeln('two');
      3: begin write('three'); writeln(' (block)') end;
      3: writeln('second three');
    else writeln('else ', i)
    end;
  c := 'b';
  case c of 'a': writeln('A'); bee: writeln('B'); 98: writeln('98'); end;
  c := 'z';
  case c of 'a': writeln('A'); 'b': writeln('B'); end;
  writeln('no match, no else');
  i := 97;
  case i of 'a': writeln('97 is a'); end;
  s := 'bcd';
  case s of 'a': writeln('A'); 'bx': writeln('first character b'); end;
  r := 1.0;
  case r of 1: writeln('A'); else writeln('a real matches no label') end;
  i := 2; show(i); i := 7; show(i);
  local;
  case i of end;
  case i of 7: write('last arm without ;') end;
  writeln(' and on');
  case i of 1: write('never') else writeln('else after an arm without ;') end;
  case i of else writeln('only else') end;
  s := '';
  case s of 'a': writeln('A'); end;
  writeln('not reached')
end.
