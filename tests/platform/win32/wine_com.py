"""What the tests that put a Wine COM port on a pseudo-terminal share."""

import os
import sys

SKIPPED = 77
# Wine gives the ports it finds itself the low numbers; these stay clear of them.
FIRST_COM, LAST_COM = 100, 255


def skip(test, reason):
    """A test that cannot run here is skipped; in CI it must run, so it fails there."""
    if os.environ.get("CI"):
        print(f"{test}: {reason}", file=sys.stderr)
        return 1
    print(f"SKIPPED: {reason}")
    return SKIPPED


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def claim_com_link(dosdevices, target):
    """Links the first free comN to target; returns (name, link path)."""
    for n in range(FIRST_COM, LAST_COM + 1):
        link = os.path.join(dosdevices, f"com{n}")
        try:
            os.symlink(target, link)
        except FileExistsError:
            continue
        return f"COM{n}", link
    raise RuntimeError(f"no free COM name in {dosdevices}")
