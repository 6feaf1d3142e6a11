#!/usr/bin/env python3
"""The case counts of a ctest run whose Windows tests are whole programs."""
import os
import subprocess
import sys
import tempfile
import unittest

COUNTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "test_counts.py")


def junit(*tests):
    """A ctest JUnit file of (name, status) pairs."""
    body = {
        "passed": '<testcase name="%s" status="run"/>',
        "failed": '<testcase name="%s" status="fail"><failure message="Failed"/></testcase>',
        "skipped": '<testcase name="%s" status="notrun"><skipped message="Skipped"/></testcase>',
    }
    return "<testsuite>%s</testsuite>" % "".join(body[status] % name for name, status in tests)


def gtest(passed=0, failed=0, skipped=0):
    """A GoogleTest result file with that many cases of each kind."""
    cases = ['<testcase name="P%d" classname="S" status="run" result="completed"/>' % i for i in range(passed)]
    cases += ['<testcase name="F%d" classname="S" status="run"><failure message="x"/></testcase>' % i
              for i in range(failed)]
    cases += ['<testcase name="K%d" classname="S" status="run" result="skipped"/>' % i for i in range(skipped)]
    return "<testsuites><testsuite>%s</testsuite></testsuites>" % "".join(cases)


class Counts(unittest.TestCase):
    def counts(self, tests, programs):
        with tempfile.TemporaryDirectory() as scratch:
            with open(os.path.join(scratch, "junit.xml"), "w") as f:
                f.write(junit(*tests))
            results = os.path.join(scratch, "gtest-results")
            os.mkdir(results)
            for name, text in programs.items():
                with open(os.path.join(results, name + ".xml"), "w") as f:
                    f.write(text)
            out = subprocess.run([sys.executable, COUNTS, os.path.join(scratch, "junit.xml"), results],
                                 capture_output=True, text=True, check=True).stdout.splitlines()
        return tuple(int(n) for n in out[0].split()), out[1:]

    def test_cases(self):
        table = [
            # (ctest tests, program results, (passed, failed, skipped), failures named)
            ([("a.Case", "passed"), ("b.Case", "skipped")], {}, (1, 0, 1), []),
            ([("prog", "passed")], {"prog": gtest(passed=5, skipped=2)}, (5, 0, 2), []),
            ([("prog", "failed")], {"prog": gtest(passed=4, failed=1)}, (4, 1, 0), ["prog: S.F0"]),
            # Every case passed, yet the program failed (it crashed on its
            # way out, say): that is a failure too.
            ([("prog", "failed")], {"prog": gtest(passed=3)}, (3, 1, 0),
             ["prog: failed with no failed case (see its output in the ctest log)"]),
            # No result at all: the program died before writing one.
            ([("prog", "failed"), ("road", "passed")], {}, (1, 1, 0), ["prog"]),
        ]
        for tests, programs, expected, failures in table:
            with self.subTest(tests=tests):
                counts, named = self.counts(tests, programs)
                self.assertEqual(counts, expected)
                self.assertEqual(named, failures)


if __name__ == "__main__":
    unittest.main()
