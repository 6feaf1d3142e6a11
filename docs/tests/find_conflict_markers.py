#!/usr/bin/env python3
"""Fails when a tracked file holds a merge-conflict marker line.

  find_conflict_markers.py --root REPO     every file git tracks there
  find_conflict_markers.py FILE...         the files named

A marker line starts with seven '<', '|' or '>' followed by a space or the
line end; a line of seven '=' alone is a Markdown heading underline as
often as a marker, and a conflict always has the other two anyway.
"""
import argparse
import os
import re
import subprocess
import sys

MARKER = re.compile(rb"^(?:<{7}|\|{7}|>{7})(?: |\r?$)", re.M)


def marker_lines(path):
    """Line numbers of the marker lines of a file (none in a binary file)."""
    with open(path, "rb") as f:
        data = f.read()
    if b"\0" in data:
        return []
    return [data.count(b"\n", 0, m.start()) + 1 for m in MARKER.finditer(data)]


def tracked_files(root):
    listed = subprocess.run(["git", "-C", root, "ls-files", "-z"], capture_output=True)
    if listed.returncode != 0:
        sys.exit("find_conflict_markers: %s is not a git checkout" % root)
    names = [name for name in listed.stdout.decode().split("\0") if name]
    return [os.path.join(root, name) for name in names if os.path.isfile(os.path.join(root, name))]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root")
    parser.add_argument("files", nargs="*")
    args = parser.parse_args()
    files = tracked_files(args.root) if args.root else args.files
    found = 0
    for path in files:
        for line in marker_lines(path):
            print("%s:%d: merge-conflict marker" % (os.path.relpath(path, args.root or "."), line))
            found += 1
    print("%d file(s) read, %d conflict marker(s)" % (len(files), found))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
