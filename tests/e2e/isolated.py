#!/usr/bin/env python3
"""Runs one end-to-end test on a session bus of its own and leaves nothing behind.

Usage: isolated.py COMMAND [ARGS...]

The session bus daemon, the accessibility bus and whatever they or the test
start stay descendants of this process (it is their subreaper), so once the
command has finished every one of them is stopped and reaped before this
process exits with the command's exit status: no dbus-daemon, at-spi or X
server is left running, not even as a zombie.
"""
import ctypes
import os
import signal
import subprocess
import sys
import time

PR_SET_CHILD_SUBREAPER = 36


def children_of(root):
    parents = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                parents[int(entry)] = int(f.read().rsplit(")", 1)[1].split()[1])
        except (OSError, IndexError, ValueError):
            pass
    found, frontier = [], [root]
    while frontier:
        parent = frontier.pop()
        for pid, ppid in parents.items():
            if ppid == parent:
                found.append(pid)
                frontier.append(pid)
    return found


def reap():
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            return


def stop_all():
    for sig in (signal.SIGTERM, signal.SIGKILL):
        for pid in children_of(os.getpid()):
            try:
                os.kill(pid, sig)
            except ProcessLookupError:
                pass
        deadline = time.monotonic() + 3
        while time.monotonic() < deadline:
            reap()
            if not children_of(os.getpid()):
                return
            time.sleep(0.05)


def main():
    if ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        sys.exit("cannot become the subreaper of the test's processes")
    rc = 1
    try:
        bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        address = bus.stdout.readline().strip()
        if not address:
            sys.exit("the session bus did not start")
        env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS=address)
        env.pop("AT_SPI_BUS_ADDRESS", None)
        rc = subprocess.call(sys.argv[1:], env=env)
    finally:
        stop_all()
    sys.exit(rc)


main()
