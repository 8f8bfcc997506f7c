# alternation: counts the lines of a text that hold any word of a list.
# usage: perl alternation.pl TEXT WORDS
use strict; use warnings;
open(my $wf, '<', $ARGV[1]) or die;
chomp(my @words = <$wf>);
my $re = join('|', map { quotemeta } @words);
$re = qr/(?:$re)/;
open(my $tf, '<', $ARGV[0]) or die;
my $n = 0;
while (my $line = <$tf>) { $n++ if $line =~ $re; }
print "lines=$n\n";
