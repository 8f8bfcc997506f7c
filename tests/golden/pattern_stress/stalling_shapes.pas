{ Shapes whose plain backtracking takes exponential or cubic time end at
  once: a literal that every match needs and the rest of the subject lacks
  fails the match, and a lazy repetition does not try again what it has
  gone through. With a capture (every attempt can be seen) the same
  results come from the plain search, on smaller subjects. }
var s, t: string; i, p, l: integer;

function times(piece: string; n: integer): string;
var k: integer;
begin
  result := '';
  for k := 1 to n do result := result + piece
end;

begin
  s := times('a', 28) + 'cb';
  writeln('nested arb: ', mat(s, [lpos(0), star(pat([arb, 'a']), false), 'b'], p, l), ' ', p, ' ', l);
  s := times('a', 300) + 'b';
  writeln('nested arb, b follows: ', mat(s, [lpos(0), star(pat([arb, 'a']), false), 'b'], p, l), ' ', p, ' ', l);
  s := times('xy', 5000);
  writeln('arb y arb z: ', mat(s, [arb, 'y', arb, 'z'], p, l), ' ', p, ' ', l);
  writeln('arb y arb z, z early: ', mat('xz' + s, [arb, 'y', arb, 'z'], p, l), ' ', p, ' ', l);
  writeln('arb y arb z, z late: ', mat(s + 'z', [arb, 'y', arb, 'z'], p, l), ' ', p, ' ', l);
  s := times('xy', 10000);
  writeln('arb z: ', mat(s, [arb, 'z'], p, l), ' ', p, ' ', l);
  s := times('a', 12) + 'cb';
  writeln('captured nested arb: ', mat(s, [lpos(0), star(pat([arb(t), 'a']), false), 'b'], p, l), ' ', p, ' ', l, ' [', t, ']');
  s := times('xy', 60);
  writeln('captured arb y arb z: ', mat(s, [arb, 'y', arb(t), 'z'], p, l), ' ', p, ' ', l, ' ', length(t))
end.
