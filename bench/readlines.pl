# readlines: counts lines and characters. usage: perl readlines.pl TEXT
use strict; use warnings;
open(my $f, '<', $ARGV[0]) or die;
my ($n, $chars) = (0, 0);
while (my $line = <$f>) { chomp $line; $n++; $chars += length $line; }
print "lines=$n chars=$chars\n";
