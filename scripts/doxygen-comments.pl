#!/usr/bin/env perl
# Presents the engine's headers to Doxygen with their plain // comments read
# as documentation, so the headers keep the comment style of the rest of the
# code. Doxygen runs it on each header (INPUT_FILTER in docs/Doxyfile) and
# reads what it prints:
#
#   - a comment block right above a declaration documents it, and every
#     further declaration that follows without a blank line or another
#     comment (a getter and its setter under one comment);
#   - a comment after a declaration, on the same line, documents it;
#   - the first comment block standing alone, before any declaration,
#     documents the file, and also the class the file is named after when
#     that class has no comment of its own (Object.h's opening comment
#     describes class Object).
#
# Characters Doxygen would take for commands or markup are escaped outside
# `code spans`. Every line stays where it was, so Doxygen's warnings name the
# header's own line numbers.
#
#   perl scripts/doxygen-comments.pl HEADER

use strict;
use warnings;

my $class_name = @ARGV ? $ARGV[0] =~ s{^.*/}{}r =~ s{\.h$}{}r : '';
my @lines = <>;
chomp @lines;
my @out = @lines;

sub is_comment { return $_[0] =~ m{^\s*//(?!/)}; }
sub is_blank { return $_[0] =~ /^\s*$/; }
sub is_preprocessor { return $_[0] =~ /^\s*#/; }
sub is_label { return $_[0] =~ /^\s*(public|protected|private)\s*:/; }

# A line cut into its code and its trailing // comment (empty when it has
# none); a // inside a string or character literal is code.
sub split_comment {
  my ($line) = @_;
  my $quote = '';
  for (my $i = 0; $i < length $line; $i++) {
    my $ch = substr($line, $i, 1);
    if ($quote ne '') {
      if ($ch eq '\\') {
        $i++;
      } elsif ($ch eq $quote) {
        $quote = '';
      }
      next;
    }
    if ($ch eq '"' || $ch eq "'") {
      $quote = $ch;
    } elsif (substr($line, $i, 2) eq '//') {
      return (substr($line, 0, $i), substr($line, $i + 2));
    }
  }
  return ($line, '');
}

# Text made safe for Doxygen: command and markup characters escaped, except
# inside `code spans`.
sub escape {
  my ($text) = @_;
  my @parts = split /(`[^`]*`)/, $text;
  for my $part (@parts) {
    next if $part =~ /^`/;
    $part =~ s/([\\\@%<>&#\$])/\\$1/g;
  }
  return join '', @parts;
}

# The depth of braces and parentheses before each line, and after the last.
my @braces = (0);
my @parens = (0);
for my $line (@lines) {
  my ($code) = is_comment($line) || is_preprocessor($line) ? ('') : split_comment($line);
  $code =~ s/"(\\.|[^"\\])*"|'(\\.|[^'\\])*'//g;
  my $braces = $braces[-1] + ($code =~ tr/{//) - ($code =~ tr/}//);
  my $parens = $parens[-1] + ($code =~ tr/(//) - ($code =~ tr/)//);
  push @braces, $braces;
  push @parens, $parens;
}

# Whether line n ends a declaration that began at brace depth depth.
sub ends_declaration {
  my ($n, $depth) = @_;
  my ($code) = split_comment($lines[$n]);
  return $braces[$n + 1] == $depth && $parens[$n + 1] == 0 && $code =~ /[;,}]\s*$/;
}

# Whether line n can be part of a run of declarations under one comment.
sub continues_run {
  my ($n) = @_;
  return 0 if $n >= @lines;
  my $line = $lines[$n];
  return !(is_blank($line) || is_comment($line) || is_preprocessor($line) || is_label($line)
           || $line =~ /^\s*}/);
}

# Gives the documentation text to each declaration of the run that starts at
# line first, after the first (which the comment block above documents).
sub share_with_run {
  my ($first, $text) = @_;
  my $depth = $braces[$first];
  my $n = $first;
  my $count = 0;
  while (continues_run($n)) {
    my $end = $n;
    $end++ while $end < @lines && !ends_declaration($end, $depth);
    return if $end >= @lines;
    my (undef, $comment) = split_comment($lines[$end]);
    $out[$end] .= " ///< $text" if $count > 0 && $comment eq '';
    $count++;
    $n = $end + 1;
  }
}

# The text of the comment lines of a block, escaped, on one line.
sub block_text {
  my $text = join ' ', map { my ($t) = $lines[$_] =~ m{^\s*//\s?(.*)$}; escape($t) } @_;
  $text =~ s/\s+/ /g;
  $text =~ s/^ | $//g;
  return $text;
}

# A comment line turned into a documentation line.
sub document {
  my ($line) = @_;
  $line =~ m{^(\s*)//\s?(.*)$};
  return "$1/// " . escape($2);
}

my $declaration_seen = 0;
my $file_text = '';
my $n = 0;
while ($n < @lines) {
  my $line = $lines[$n];
  if (is_comment($line)) {
    my $start = $n;
    $n++ while $n < @lines && is_comment($lines[$n]);
    my @block = $start .. $n - 1;
    if (continues_run($n)) {
      $out[$_] = document($lines[$_]) for @block;
      share_with_run($n, block_text(@block));
    } elsif ($file_text eq '' && !$declaration_seen) {
      $out[$_] = document($lines[$_]) for @block;
      $out[$block[-1]] .= ' @file';
      $file_text = block_text(@block);
    }
    next;
  }
  if (!is_blank($line) && !is_preprocessor($line)) {
    $declaration_seen = 1;
    if ($file_text ne '' && $line =~ /^\s*(class|struct)\s+\Q$class_name\E\b[^;]*$/) {
      $out[$n] = '/** ' . ($file_text =~ s{\*/}{*\\/}gr) . ' */ ' . $line;
    }
    my ($code, $comment) = split_comment($line);
    $out[$n] = $code . '///< ' . escape($comment =~ s/^\s+//r) if $comment ne '' && $code =~ /[;,]\s*$/;
  }
  $n++;
}

print "$_\n" for @out;
