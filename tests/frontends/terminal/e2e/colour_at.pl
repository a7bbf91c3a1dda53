#!/usr/bin/perl
# Reads a pane captured with its colours (tmux capture-pane -e) and prints the foreground
# colour, background colour and boldness in force at the first non-blank character of the
# first place where TEXT appears:
#   "fg=<colour> bg=<colour> bold=<0|1>", a colour being "default", "ansi:N" (0-15),
#   "256:N" or "rgb:R,G,B". Prints "missing" when the text is not on the screen.
use strict;
use warnings;
use utf8;
binmode(STDIN, ':encoding(UTF-8)');
binmode(STDOUT, ':encoding(UTF-8)');
my $wanted = shift @ARGV;
utf8::decode($wanted);
local $/;
my $capture = <STDIN>;

my ($fg, $bg, $bold) = ('default', 'default', 0);
my @cells;

sub apply_sgr {
    my @p = split /[;:]/, $_[0];
    @p = (0) unless @p;
    while (@p) {
        my $n = shift @p;
        $n = 0 if $n eq '';
        if ($n == 0) { ($fg, $bg, $bold) = ('default', 'default', 0); }
        elsif ($n == 1) { $bold = 1; }
        elsif ($n == 22) { $bold = 0; }
        elsif ($n >= 30 && $n <= 37) { $fg = 'ansi:' . ($n - 30); }
        elsif ($n >= 90 && $n <= 97) { $fg = 'ansi:' . ($n - 90 + 8); }
        elsif ($n == 39) { $fg = 'default'; }
        elsif ($n >= 40 && $n <= 47) { $bg = 'ansi:' . ($n - 40); }
        elsif ($n >= 100 && $n <= 107) { $bg = 'ansi:' . ($n - 100 + 8); }
        elsif ($n == 49) { $bg = 'default'; }
        elsif ($n == 38 || $n == 48) {
            my $kind = shift @p // '';
            my $colour;
            if ($kind eq '5') { $colour = '256:' . (shift @p // 0); }
            elsif ($kind eq '2') {
                shift @p if @p > 3;  # the colour space of the colon form, usually empty
                $colour = 'rgb:' . join(',', map { $_ eq '' ? 0 : $_ } splice(@p, 0, 3));
            }
            next unless defined $colour;
            if ($n == 38) { $fg = $colour; } else { $bg = $colour; }
        }
    }
}

while ($capture =~ /\G(?:\e\[([0-9;:]*)m|\e[^\[]|\e\[[^a-zA-Z]*[a-zA-Z]|(.))/sgc) {
    if (defined $1) { apply_sgr($1); }
    elsif (defined $2) { push @cells, [$2, "fg=$fg bg=$bg bold=$bold"]; }
}

my $text = join '', map { $_->[0] } @cells;
my $at = index($text, $wanted);
if ($at < 0) { print "missing\n"; exit 0; }
$at++ while $at < @cells && $cells[$at][0] =~ /\s/;
print $cells[$at][1], "\n";
