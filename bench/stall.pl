# The shapes of stall.pas as regular expressions. usage: perl stall.pl SHAPE N
use strict; use warnings;
my ($shape, $n) = @ARGV;
my ($s, $re);
if ($shape eq 'exp') { $s = ('a' x $n) . 'cb'; $re = qr/^(?:.*?a)*?b/s; }
else { $s = 'xy' x int($n / 2); $re = $shape eq 'cubic' ? qr/.*?y.*?z/s : qr/.*?z/s; }
my @r = $s =~ $re ? (1, $-[0], $+[0] - $-[0]) : (0, 0, 0);
print "$shape $n: @r\n";
