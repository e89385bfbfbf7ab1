#!/usr/bin/env python3
"""Writes a project whose data object "big" holds a long text, for measuring PRINT's memory.

    bench/long_text_project.py OUT.json DRIVER KIND MIB [DEVICE_TYPE] [--script SCRIPT]

DRIVER is pq207 or pq207e; KIND ascii (41-byte lines) or chinese (17 characters, 52 bytes of
UTF-8, to a line); MIB the text's size in UTF-8. With --script the same text also goes, as one
literal PRINT command with \\n escapes, into SCRIPT (for `pq207-host run --script`).
"""
import argparse
import json

LINES = {
    "ascii": "Line of an ASCII report, 41 bytes long.\n",
    "chinese": "泵站运行报告压力趋势操作员张工故障\n",
}

parser = argparse.ArgumentParser()
parser.add_argument("out")
parser.add_argument("driver", choices=["pq207", "pq207e"])
parser.add_argument("kind", choices=sorted(LINES))
parser.add_argument("mib", type=int)
parser.add_argument("device_type", type=int, nargs="?", default=0)
parser.add_argument("--script")
args = parser.parse_args()

line = LINES[args.kind]
text = line * (args.mib * 1024 * 1024 // len(line.encode()))
params = b"".join(v.to_bytes(4, "little") for v in (args.device_type, 100, 30, 10)).hex()
project = {"driver": args.driver, "params": params, "port": {"virtual": {"modem": "ready"}},
           "data": {"big": text}}
with open(args.out, "w", encoding="utf-8") as f:
    json.dump(project, f, ensure_ascii=False)
if args.script:
    with open(args.script, "w", encoding="utf-8") as f:
        f.write("PRINT(" + text.replace("\n", "\\n") + ")\n")
print(f"{args.out}: {len(text.encode())} bytes of text")
