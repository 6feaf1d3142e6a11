#!/usr/bin/env python3
"""Counts the tests of a ctest run case by case.

  test_counts.py CTEST_JUNIT_XML GTEST_RESULTS_DIR

Prints "PASSED FAILED SKIPPED" on one line, then a line for every failure.
A ctest test that ran a whole GoogleTest program (its result is
GTEST_RESULTS_DIR/<test>.xml) counts as its cases; a program that failed
with no failed case (it crashed, or exited non-zero after its cases) counts
one failure more. Every other ctest test counts as one.
"""
import os
import sys
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gtest_result import case_counts  # noqa: E402


def ctest_results(path):
    """(name, status) of every test ctest ran; status passed, failed or skipped."""
    with open(path, "rb") as file:
        root = ElementTree.fromstring(file.read().decode("latin-1"))
    for case in root.iter("testcase"):
        if case.find("failure") is not None or case.find("error") is not None:
            status = "failed"
        elif case.find("skipped") is not None or case.get("status") in ("notrun", "disabled"):
            status = "skipped"
        else:
            status = "passed"
        yield case.get("name"), status


def main(junit, results):
    passed = failed = skipped = 0
    failures = []
    for name, status in ctest_results(junit):
        program_result = os.path.join(results, name + ".xml")
        if os.path.isfile(program_result):
            p, failed_cases, s = case_counts(program_result)
            passed, skipped = passed + p, skipped + s
            failed += len(failed_cases)
            failures += ["%s: %s" % (name, case) for case in failed_cases]
            if status == "failed" and not failed_cases:
                failed += 1
                failures.append("%s: failed with no failed case (see its output in the ctest log)" % name)
        elif status == "failed":
            failed += 1
            failures.append(name)
        elif status == "skipped":
            skipped += 1
        else:
            passed += 1
    print(passed, failed, skipped)
    for failure in failures:
        print(failure)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
