#!/usr/bin/env python3
"""The virtual printer on a Windows COM port, under Wine, at the far end of a socat pair.

Usage: com_printer_test.py EMULATOR HOST_EXE

socat makes a pair of pseudo-terminals; Wine's COMn is linked to one end
($WINEPREFIX/dosdevices/comn) and `pq207-host printer --com COMn` listens on it, while this
script, as the Linux host, writes to the other end: status requests, which must be answered
on the line, then a receipt. The paper must come to be what the same bytes give through
--input, and Ctrl-C (SIGINT) ends the printer with the paper written.

Exit status 0 passes, 1 fails, 77 skips (no socat or pseudo-terminal; a failure in CI).
"""

import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from wine_com import claim_com_link, skip, windows_path

# DLE EOT 1-4: each answered with one byte, bits 1 and 4 set on a printer with paper.
STATUS_REQUESTS = b"\x10\x04\x01\x10\x04\x02\x10\x04\x03\x10\x04\x04"
STATUS_ANSWERS = b"\x12\x12\x12\x12"
RECEIPT = (b"\x1b@\x1ba\x01\x1b!\x30PQ207\n\x1b!\x00\x1ba\x00"
           b"Coffee\x1b$\x20\x01 2.50\nTea\x1b$\x20\x01 1.80\n\x1dV\x42\x10")


def fail(message):
    print(f"com_printer_test: {message}", file=sys.stderr)
    return 1


def wait_for(condition, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if condition():
            return True
        time.sleep(0.1)
    return condition()


def read_answers(fd, count, seconds):
    answers = b""
    end = time.monotonic() + seconds
    while len(answers) < count and time.monotonic() < end:
        ready, _, _ = select.select([fd], [], [], 0.1)
        if ready:
            answers += os.read(fd, 256)
    return answers


def stop(process, group):
    if process.poll() is None:
        try:
            if group:
                os.killpg(process.pid, signal.SIGKILL)
            else:
                process.kill()
        except ProcessLookupError:
            pass
    process.wait()


def run(emulator, host, folder, prefix):
    socat = shutil.which("socat")
    if not socat:
        return skip("com_printer_test", "socat is not installed")
    printer_end = os.path.join(folder, "printer-end")
    host_end = os.path.join(folder, "host-end")
    pair = subprocess.Popen([socat, "pty,raw,echo=0,link=" + printer_end,
                             "pty,raw,echo=0,link=" + host_end], stderr=subprocess.DEVNULL)
    link = None
    printer = None
    try:
        if not wait_for(lambda: os.path.exists(printer_end) and os.path.exists(host_end), 10):
            return skip("com_printer_test", "socat made no pseudo-terminal pair")
        stream = os.path.join(folder, "receipt.bin")
        with open(stream, "wb") as out:
            out.write(STATUS_REQUESTS + RECEIPT)
        expected = os.path.join(folder, "expected.png")
        subprocess.run([emulator, host, "printer", "--input", windows_path(stream), "--paper",
                        windows_path(expected), "--model", "receipt", "--dots", "384"], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        name, link = claim_com_link(os.path.join(prefix, "dosdevices"),
                                    os.path.realpath(printer_end))
        paper = os.path.join(folder, "live.png")
        output = open(os.path.join(folder, "printer.out"), "w+b")
        printer = subprocess.Popen([emulator, host, "printer", "--com", name, "--paper",
                                    windows_path(paper), "--model", "receipt", "--dots", "384"],
                                   stdout=output, stderr=subprocess.STDOUT,
                                   start_new_session=True)
        port = os.open(host_end, os.O_RDWR | os.O_NOCTTY)
        try:
            # Until the printer has the port open, a request waits on the line: the first
            # answer says it listens, and any answer beyond four is another such request's.
            answers = b""
            deadline = time.monotonic() + 90
            while not answers and time.monotonic() < deadline and printer.poll() is None:
                os.write(port, b"\x10\x04\x01")
                answers = read_answers(port, 1, 1.0)
            if not answers:
                output.seek(0)
                return fail("no answer to DLE EOT 1: " + output.read().decode(errors="replace"))
            answers += read_answers(port, 1 << 10, 1.0)
            if set(answers) != {0x12}:
                return fail(f"DLE EOT 1 answered {answers!r}")
            os.write(port, STATUS_REQUESTS)
            answers = read_answers(port, len(STATUS_ANSWERS), 10)
            if answers != STATUS_ANSWERS:
                return fail(f"DLE EOT 1-4 answered {answers!r}")
            os.write(port, RECEIPT)
        finally:
            os.close(port)

        def printed():
            try:
                with open(paper, "rb") as got, open(expected, "rb") as want:
                    return got.read() == want.read()
            except FileNotFoundError:
                return False

        if not wait_for(printed, 30):
            return fail("the live paper never became what --input prints")
        os.killpg(printer.pid, signal.SIGINT)
        try:
            status = printer.wait(30)
        except subprocess.TimeoutExpired:
            return fail("Ctrl-C did not end the printer")
        output.seek(0)
        said = output.read().decode(errors="replace")
        if f"listening on {name}" not in said or status != 0 or not printed():
            return fail(f"status {status}, output: {said}")
        return 0
    finally:
        if printer is not None:
            stop(printer, True)
        if link is not None:
            os.unlink(link)
        stop(pair, False)


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    prefix = os.environ.get("WINEPREFIX")
    if not prefix:
        print("com_printer_test: WINEPREFIX must name the prefix to link the port in",
              file=sys.stderr)
        return 2
    # Wine fills in a prefix only when it has no dosdevices folder yet: let it make the prefix
    # before a link goes in.
    subprocess.run([argv[1], argv[2], "--version"], stdout=subprocess.DEVNULL, check=True)
    for number in (signal.SIGTERM, signal.SIGHUP):
        signal.signal(number, lambda received, _: sys.exit(128 + received))
    with tempfile.TemporaryDirectory(prefix="com-printer-", dir=os.getcwd()) as folder:
        return run(argv[1], argv[2], folder, prefix)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
