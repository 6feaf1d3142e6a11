#!/usr/bin/env python3
"""Reads the XML result GoogleTest writes with --gtest_output=xml:FILE.

Prints "PASSED FAILED SKIPPED" on one line, then the name of every failed
case on a line of its own. Cases left out by a filter are not in the file;
a case that GTEST_SKIP()s or is disabled counts as skipped.

GoogleTest copies the bytes of parameters and messages into the file as
they are, which need not be UTF-8; read as Latin-1, every byte is a
character and the file still parses.
"""
import sys
import xml.etree.ElementTree as ElementTree


def case_counts(path):
    """(passed, names of the failed cases, skipped) of one result file."""
    passed, skipped, failed = 0, 0, []
    with open(path, "rb") as file:
        root = ElementTree.fromstring(file.read().decode("latin-1"))
    for case in root.iter("testcase"):
        name = f"{case.get('classname')}.{case.get('name')}"
        if case.find("failure") is not None or case.find("error") is not None:
            failed.append(name)
        elif case.get("status") == "notrun" or case.get("result") in ("skipped", "suppressed"):
            skipped += 1
        else:
            passed += 1
    return passed, failed, skipped


def main(path):
    passed, failed, skipped = case_counts(path)
    print(passed, len(failed), skipped)
    for name in failed:
        print(name)


if __name__ == "__main__":
    main(sys.argv[1])
