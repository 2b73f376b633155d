#!/usr/bin/env perl
# The guide's first page as the API reference's first page:
#
#   perl scripts/doxygen-mainpage.pl docs/README.md GUIDE_FOLDER > mainpage.md
#
# Each relative link of the page (to another page of the guide, or to an
# example) becomes a link to that file in GUIDE_FOLDER, so the reference's
# first page leads to the guide as the guide's own first page does.
use strict;
use warnings;

my ($page, $guide) = @ARGV;
die "usage: $0 PAGE GUIDE_FOLDER\n" unless defined $guide;
open(my $in, '<', $page) or die "$page: $!\n";
while (my $line = <$in>) {
  $line =~ s{\]\((?![a-z]+:)([^)#]+)((?:#[^)]*)?)\)}{](file://$guide/$1$2)}g;
  print $line;
}
