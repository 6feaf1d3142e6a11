#!/usr/bin/env python3
"""Checks the structure of a processor description (.PRO file): every
operand program reachable from a mnemonic is decoded step by step, and
every jump, call, token list, string and test parameter must land inside
the description; steps that overlap each other or the data they use mean
a jump that lands inside a step (a label written before its jump: jumps
only go forward).

  description_check.py FILE.PRO...

Exit status 0 when every description holds."""
import sys

OPERAND_KINDS = set(range(0, 21)) | set(range(33, 53))
OFFSET_PARAMETERS = {12: 2, 16: 1, 17: 2, 18: 3, 19: 2, 20: 3}  # kind: bytes at p


def read_pro(path):
    text = "".join(line.strip() for line in open(path) if len(line.strip()) > 1)
    return bytes.fromhex(text)


class Checker:
    def __init__(self, desc):
        self.d = desc
        self.length = desc[0] << 8 | desc[1]
        self.action_size = desc[7]
        self.steps = {}          # step start: mnemonic that reached it first
        self.data = {}           # data start: end (token lists, strings)
        self.problems = []

    def byte(self, at, what):
        if at >= len(self.d):
            raise IndexError("%s at %d lies beyond the description (%d bytes)" % (what, at, len(self.d)))
        return self.d[at]

    def mnemonics(self):
        lo, hi, two = self.d[64], self.d[65], self.d[2] & 2
        for n in range(lo, hi + 1):
            at = self.d[66 + 2 * (n - lo)] << 8 | self.d[67 + 2 * (n - lo)]
            while self.byte(at, "mnemonic list") != 0:
                name = self.d[at:at + n].decode("latin-1")
                p = at + n + 1 + (1 if two else 0)
                yield name, self.byte(p, name) << 8 | self.byte(p + 1, name)
                at = p + 2

    def token_list(self, at, owner):
        start = at
        while self.byte(at, owner) != 0:
            while self.byte(at, owner) != 1:
                if self.d[at] & 0x80:
                    if not self.byte(at + 1, owner) & 0x80:
                        raise ValueError("%s: token range at %d without its second byte" % (owner, at))
                    at += 2
                else:
                    at += 1
            at += 2
        self.data[start] = at + 1

    def string(self, at, owner):
        start = at
        while self.byte(at, owner) != 0:
            at += 1
        self.data[start] = at + 1

    def actions(self, at, owner):
        for k in range(0, self.action_size, 2):
            d, v = self.byte(at + k, owner), self.byte(at + k + 1, owner)
            if d == 0:
                return
            if d >> 3 == 29:
                if v < 0x80 and d & 7 > 1:
                    raise ValueError("%s: skip action at %d on field %d" % (owner, at + k, d & 7))
                if v > 0x80 and (v >> 5) & 3 == 0:
                    raise ValueError("%s: value action at %d without a mode" % (owner, at + k))

    def walk(self, start, owner):
        pending = [start]
        while pending:
            pc = pending.pop()
            if pc in self.steps:
                continue
            if pc % 2:
                raise ValueError("%s: step at odd offset %d" % (owner, pc))
            self.steps[pc] = owner
            t, p = self.byte(pc, owner), self.byte(pc + 1, owner)
            x = (t & 0x3F) << 8 | p
            if t < 0x40:
                pending.append(x)
            elif t < 0x80:
                self.token_list(x, owner)
            elif t < 0xC0:
                self.string(x, owner)
            else:
                kind = t & 0x3F
                if kind not in OPERAND_KINDS:
                    raise ValueError("%s: unknown test kind %d at %d" % (owner, kind, pc))
                for k in range(OFFSET_PARAMETERS.get(kind - 32 if kind > 32 else kind, 0)):
                    self.byte(p + k, owner)
                if kind == 16:
                    self.string(p, owner)
            self.actions(pc + 2, owner)
            control = pc + 2 + self.action_size
            c1, c2 = self.byte(control, owner), self.byte(control + 1, owner)
            failure, success = c1 >> 6, (c1 >> 4) & 3
            if failure == 1:
                raise ValueError("%s: step at %d declares the description broken" % (owner, pc))
            if success in (1, 2):
                pending.append(control + 2 * ((c1 & 0x0F) << 8 | c2))
            if failure == 0:
                pending.append(control + 2)

    def overlaps(self):
        step_size = 4 + self.action_size
        spans = sorted([(s, s + step_size, "step of " + o) for s, o in self.steps.items()]
                       + [(s, e, "data") for s, e in self.data.items()])
        for (s1, e1, w1), (s2, e2, w2) in zip(spans, spans[1:]):
            if s2 < e1 and not (w1 == w2 == "data" and s1 == s2):
                self.problems.append("%s at %d overlaps %s at %d" % (w1, s1, w2, s2))

    def run(self):
        if self.length != len(self.d):
            self.problems.append("declared length %d, file holds %d bytes" % (self.length, len(self.d)))
        try:
            for name, program in self.mnemonics():
                self.walk(program, name)
        except (ValueError, IndexError) as fault:
            self.problems.append(str(fault))
        self.overlaps()
        return self.problems


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    failed = False
    for path in sys.argv[1:]:
        checker = Checker(read_pro(path))
        problems = checker.run()
        for problem in problems:
            print("%s: %s" % (path, problem))
        if not problems:
            print("%s: %d steps, every jump lands on a step" % (path, len(checker.steps)))
        failed |= bool(problems)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
