#!/usr/bin/env python3
"""The browser harness hands Chromium its DevTools pipes as fds 3 and 4, whichever
numbers os.pipe gave them: here the pipes are made while 3 and 4 are free, so they
get exactly those numbers, and a child must still read 3 and write 4."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "web"))
from browser_test import MovePipesTo3And4  # noqa: E402

for fd in (3, 4, 5, 6):
    try:
        os.close(fd)
    except OSError:
        pass
toChild, commands = os.pipe()
replies, fromChild = os.pipe()
print("pipes: child reads %d, writes %d" % (toChild, fromChild))
child = subprocess.Popen(
    [sys.executable, "-c", "import os; os.write(4, os.read(3, 64)[::-1])"],
    preexec_fn=lambda: MovePipesTo3And4(toChild, fromChild), close_fds=False)
os.close(toChild)
os.close(fromChild)
os.write(commands, b"olleh")
os.close(commands)
answer = os.read(replies, 64)
child.wait(timeout=20)
if answer != b"hello" or child.returncode != 0:
    print("the child did not echo through fds 3 and 4: %r, exit %d" % (answer, child.returncode))
    sys.exit(1)
print("the child read fd 3 and wrote fd 4")
