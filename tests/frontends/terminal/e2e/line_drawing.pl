#!/usr/bin/perl
# Reads a pane captured with its attributes (tmux capture-pane -e), where tmux marks the cells
# drawn in the terminal's line-drawing set with SO and SI around them, and prints the text as
# it looks: those cells as the box characters the VT100's set shows for their letters, the
# colours and the blanks at the ends of the lines left out. A letter the set does not draw stays as it is.
use strict;
use warnings;
binmode(STDOUT, ':encoding(UTF-8)');
my %drawn = (
    'j' => "\x{2518}", 'k' => "\x{2510}", 'l' => "\x{250C}", 'm' => "\x{2514}",
    'n' => "\x{253C}", 'q' => "\x{2500}", 't' => "\x{251C}", 'u' => "\x{2524}",
    'v' => "\x{2534}", 'w' => "\x{252C}", 'x' => "\x{2502}", 'a' => "\x{2592}",
);
local $/;
my $capture = <STDIN>;
utf8::decode($capture);
my $in_set = 0;
my $text = '';
while ($capture =~ /\G(?:\e\[[0-9;:?]*[a-zA-Z]|\e.|(\x0E)|(\x0F)|(.))/sgc) {
    if (defined $1) { $in_set = 1; }
    elsif (defined $2) { $in_set = 0; }
    elsif (defined $3) {
        my $c = $3;
        $in_set = 0 if $c eq "\n";
        $text .= ($in_set && exists $drawn{$c}) ? $drawn{$c} : $c;
    }
}
# As the plain capture: no blanks at the ends of the lines.
$text =~ s/ +$//mg;
print $text;
