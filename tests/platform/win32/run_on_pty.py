#!/usr/bin/env python3
"""Runs a Windows GoogleTest program with a pseudo-terminal standing in for a COM port.

Usage: run_on_pty.py EMULATOR PROGRAM [ARGS...]

Wine opens COMn through the link $WINEPREFIX/dosdevices/comn. This script makes a pseudo-terminal
pair, links a free COM name to its slave, and runs PROGRAM under EMULATOR with
PQ207_TEST_COM_PORT naming the port and PQ207_TEST_PORT_CAPTURE naming a file (as a Windows path)
that receives every byte arriving on the master side. The program checks the bytes itself.

PQ207_TEST_PORT_STALL names a file (as a Windows path) that the program may create to stall the
far end: while it exists nothing is read from the master, so the line fills up and writes to the
port wait. The far end answers by creating the same name with ".held" once it has stopped
reading, and removes that once it reads again.

The link, the pair and the files go away on every way out; exit status 77 means skipped.
"""

import os
import select
import signal
import subprocess
import sys
import tempfile
import time

from wine_com import claim_com_link, skip, windows_path


def relay(master, out, program, stall):
    """Copies what arrives on master into out until the program has ended and all is read;
    reads nothing while the stall file exists, and says so through its .held file."""
    held = stall + ".held"
    while True:
        ended = program.poll() is not None
        if os.path.exists(stall) and not ended:
            if not os.path.exists(held):
                open(held, "wb").close()
            time.sleep(0.01)
            continue
        if os.path.exists(held):
            os.unlink(held)
        ready, _, _ = select.select([master], [], [], 0.05)
        if ready:
            out.write(os.read(master, 4096))
        elif ended:
            return program.returncode


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    command = argv[1:]
    prefix = os.environ.get("WINEPREFIX")
    if not prefix:
        print("run_on_pty: WINEPREFIX must name the prefix to link the port in", file=sys.stderr)
        return 2
    # Wine fills in a prefix only when it has no dosdevices folder yet: let it make the prefix
    # before a link goes in.
    subprocess.run(command[:2] + ["--gtest_list_tests"], stdout=subprocess.DEVNULL, check=True)

    try:
        master, slave = os.openpty()
    except OSError as error:
        return skip("run_on_pty", f"no pseudo-terminal can be made: {error}")
    # SIGTERM and SIGHUP end the run through the same clean-up as a normal end.
    for number in (signal.SIGTERM, signal.SIGHUP):
        signal.signal(number, lambda received, _: sys.exit(128 + received))
    link = None
    program = None
    try:
        # The slave stays open here too, so the master never sees a hang-up between the
        # program's opens and closes.
        name, link = claim_com_link(os.path.join(prefix, "dosdevices"), os.ttyname(slave))
        with tempfile.TemporaryDirectory(prefix="pty-capture-", dir=os.getcwd()) as folder:
            capture = os.path.join(folder, "arrived.bin")
            stall = os.path.join(folder, "stall")
            with open(capture, "wb", buffering=0) as out:
                env = dict(os.environ, PQ207_TEST_COM_PORT=name,
                           PQ207_TEST_PORT_CAPTURE=windows_path(capture),
                           PQ207_TEST_PORT_STALL=windows_path(stall))
                # A session of its own, so an early end can stop Wine's processes with it.
                program = subprocess.Popen(command, env=env, start_new_session=True)
                status = relay(master, out, program, stall)
                program = None
                return status
    finally:
        if program is not None:
            try:
                os.killpg(program.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            program.wait()
        if link is not None:
            os.unlink(link)
        os.close(master)
        os.close(slave)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
