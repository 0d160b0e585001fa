#!/usr/bin/perl
# A Wayland compositor of the tests' own at a socket path, in one of three
# ways: "never-accepts" listens and accepts nobody (a stalled compositor:
# connections wait in its backlog); "hangs-up" closes every connection as
# soon as it accepts it; "dies-at-start" answers wl_display.sync
# (object 1, opcode 0) with the callback's done and wl_display.get_registry
# (opcode 1) with the globals a desktop offers, and hangs up on a client at
# its first other request (binding a global), as a compositor that dies
# while a client starts.
#
#   fake_compositor.pl never-accepts|hangs-up|dies-at-start SOCKET_PATH
use strict;
use warnings;
use IO::Socket::UNIX;

my ($mode, $path) = @ARGV;
my $listening = IO::Socket::UNIX->new(Type => SOCK_STREAM(), Local => $path, Listen => 16) or die "$path: $!\n";
if ($mode eq 'never-accepts') {
  sleep while 1;
}
die "unknown mode $mode\n" unless $mode eq 'hangs-up' || $mode eq 'dies-at-start';
while (my $client = $listening->accept) {
  if ($mode eq 'hangs-up') { close $client; next }
  while (sysread($client, my $header, 8) == 8) {
    my ($object, $word) = unpack('LL', $header);
    my $size = $word >> 16;
    last if $size < 8 || sysread($client, my $arguments, $size - 8) != $size - 8;
    my $opcode = $word & 0xffff;
    last unless $object == 1 && $opcode <= 1;
    my ($new_id) = unpack('L', $arguments);
    if ($opcode == 0) {
      syswrite($client, pack('LLLLLL', $new_id, (12 << 16) | 0, 1, 1, (12 << 16) | 1, $new_id));
      next;
    }
    my $name = 0;
    for my $interface ('wl_compositor', 'wl_shm', 'wl_seat', 'xdg_wm_base') {
      my $string = pack('L', length($interface) + 1) . $interface . "\0";
      $string .= "\0" x ((4 - length($string) % 4) % 4);
      my $body = pack('L', ++$name) . $string . pack('L', 1);
      syswrite($client, pack('LL', $new_id, ((8 + length $body) << 16) | 0) . $body);
    }
  }
  close $client;
}
