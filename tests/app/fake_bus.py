#!/usr/bin/env python3
"""A bus of the test's own for bus_states.sh: it listens as a D-Bus daemon
would and then misbehaves in one way.

  fake_bus.py READY LOG unix:PATH|abstract:NAME|tcp MODE [ARGUMENT]

MODE is one of
  reply TEXT      answers the first bytes the first client sends with TEXT
                  ("\\r\\n" spelt out), then stays silent, and so it does
                  to every later client: a bus that answered once and froze
  random          the same with 64 random bytes for TEXT
  flood           sends 16 MB as soon as a client comes, then stays silent
  backlog         never takes a connection, its queue of them full
  noread          takes connections and never reads them
  garbage         sends 64 random bytes as soon as a client comes
  delay MS PATH   passes everything to the daemon at PATH and back, every
                  answer MS milliseconds late
  trickle MS PATH the same, passing answers on one byte every MS milliseconds

It writes what it listens on (for tcp, "tcp:host=127.0.0.1,port=N") to READY
once it listens, and one line to LOG for every connection it takes. It ends
after 120 s whatever happens, and on SIGTERM.
"""
import os
import socket
import sys
import threading
import time

ready_file, log_file, where, mode = sys.argv[1:5]
arguments = sys.argv[5:]


def listen():
    if where.startswith("unix:"):
        server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        server.bind(where[len("unix:"):])
        address = None
    elif where.startswith("abstract:"):
        server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        server.bind("\0" + where[len("abstract:"):])
        address = None
    else:
        server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        server.bind(("127.0.0.1", 0))
        address = "tcp:host=127.0.0.1,port=%d" % server.getsockname()[1]
    if mode == "backlog":
        # A queue of one, filled by a connection of its own that it never takes.
        server.listen(0)
        filler = socket.socket(server.family, socket.SOCK_STREAM)
        filler.setblocking(False)
        try:
            filler.connect(server.getsockname())
        except BlockingIOError:
            pass
        listen.filler = filler
    else:
        server.listen(16)
    return server, address


def hold(client):
    """Keeps a connection open and silent until the peer goes."""
    try:
        while client.recv(4096):
            pass
    except OSError:
        pass


def answer_once(client, reply):
    try:
        if client.recv(4096) and reply:
            client.sendall(reply)
    except OSError:
        return
    hold(client)


def pass_on(source, target, milliseconds, one_byte_at_a_time):
    try:
        while True:
            data = source.recv(4096)
            if not data:
                break
            if one_byte_at_a_time:
                for byte in data:
                    time.sleep(milliseconds / 1000)
                    target.sendall(bytes([byte]))
            else:
                time.sleep(milliseconds / 1000)
                target.sendall(data)
    except OSError:
        pass
    for end in (source, target):
        try:
            end.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass


def proxy(client, milliseconds, path, one_byte_at_a_time):
    daemon = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    daemon.connect(path)
    threading.Thread(target=pass_on, args=(client, daemon, 0, False), daemon=True).start()
    pass_on(daemon, client, milliseconds, one_byte_at_a_time)


first_client = True


def serve(client):
    global first_client
    first, first_client = first_client, False
    if mode == "reply":
        answer_once(client, arguments[0].replace("\\r\\n", "\r\n").encode() if first else b"")
    elif mode == "random":
        answer_once(client, os.urandom(64) if first else b"")
    elif mode == "flood":
        client.sendall(b"x" * (16 << 20))
        hold(client)
    elif mode == "noread":
        time.sleep(120)
    elif mode == "garbage":
        client.sendall(os.urandom(64))
        hold(client)
    elif mode in ("delay", "trickle"):
        proxy(client, int(arguments[0]), arguments[1], mode == "trickle")


def main():
    server, address = listen()
    threading.Timer(120, lambda: os._exit(0)).start()
    with open(ready_file + ".part", "w", errors="surrogateescape") as ready:
        ready.write((address or where) + "\n")
    os.rename(ready_file + ".part", ready_file)
    while mode == "backlog":
        time.sleep(1)
    while True:
        client, _ = server.accept()
        with open(log_file, "a") as log:
            log.write("connection\n")
        threading.Thread(target=serve, args=(client,), daemon=True).start()


main()
