#!/usr/bin/env python3
"""Builds Continents_DXCC.csv, the DXCC prefix table of the countries window,
from a cty.csv country file (Debian package hamradio-files:
/usr/share/hamradio-files/cty.csv, MIT licence; newer ones at country-files.com).

    scripts/make_continents_dxcc.py [cty.csv] [Continents_DXCC.csv]

One line per alias prefix: "prefix;name;key;rest", where the key is the
entity's primary prefix (cty.csv column 1, at most 5 characters) and the rest
is the DXCC number, continent, CQ zone, ITU zone, latitude, longitude and UTC
offset joined by ";". The zone and position overrides written after a prefix
("(14)", "[27]", "<..>", "{..}", "~..~") are stripped; exact-call entries
("=...") and the WAE-only entities (primary prefix starting with "*") are left
out. A prefix is listed once, for the first entity that gives it. The program
takes the first line whose prefix begins a callsign, so the lines are ordered
longest prefix first: every prefix stands before any shorter prefix that
begins it. Output: Windows-1252, CR LF.
"""

import re
import sys

OVERRIDES = re.compile(r"\([^)]*\)|\[[^\]]*\]|<[^>]*>|\{[^}]*\}|~[^~]*~")
DEFAULT_IN = "/usr/share/hamradio-files/cty.csv"
DEFAULT_OUT = "data/Continents_DXCC.csv"


def entities(lines):
    """(primary, name, rest fields, aliases) for each usable cty.csv line."""
    for number, line in enumerate(lines, 1):
        line = line.strip()
        if not line:
            continue
        fields = line.split(",")
        if len(fields) < 10:
            print(f"line {number}: {len(fields)} fields, skipped", file=sys.stderr)
            continue
        primary, name = fields[0].strip(), fields[1].strip()
        if primary.startswith("*"):
            continue
        if not primary or len(primary) > 5 or ";" in name:
            print(f"line {number}: key {primary!r} or name {name!r} unusable, skipped", file=sys.stderr)
            continue
        rest = [f.strip() for f in fields[2:9]]
        aliases = ",".join(fields[9:]).strip().rstrip(";").split()
        yield primary, name, rest, aliases


def table(lines):
    """The output lines, without their line ends, in their final order."""
    rows = {}
    for primary, name, rest, aliases in entities(lines):
        for alias in aliases:
            if alias.startswith("="):
                continue
            prefix = OVERRIDES.sub("", alias).strip()
            if not prefix or prefix in rows:
                continue
            rows[prefix] = ";".join([prefix, name, primary] + rest)
    ordered = sorted(rows, key=lambda p: (-len(p), p))
    return [rows[p] for p in ordered]


def main(argv):
    source = argv[1] if len(argv) > 1 else DEFAULT_IN
    target = argv[2] if len(argv) > 2 else DEFAULT_OUT
    with open(source, encoding="cp1252", errors="replace") as f:
        out = table(f.read().splitlines())
    with open(target, "w", encoding="cp1252", errors="replace", newline="") as f:
        for row in out:
            f.write(row + "\r\n")
    print(f"{target}: {len(out)} prefixes", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
