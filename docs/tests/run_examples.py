#!/usr/bin/env python3
"""Runs the shell examples of Markdown files and fails when one fails.

The examples are the fenced ```sh blocks that run a built tool (tarn,
wrenconv, wrensim or wrenhelp). Each runs on its own in a scratch copy of the
repository's tracked files, from its top, with the built tools copied to
out/linux/bin there and put first on PATH (ZEDE unset), as a reader who
has built the tools would run it. A block stops at its first command line
that fails.

  run_examples.py --root REPO --tools BIN FILE.md...
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

TOOLS = ("tarn", "wrenconv", "wrensim", "wrenhelp")
# A tool named as a command: at the start, after a separator or a path.
TOOL_COMMAND = re.compile(r"(?:^|[\s;&|()/])(?:%s)(?=\s|$)" % "|".join(TOOLS), re.M)
# Lines that carry on onto the next one, after which no check may follow.
CONTINUED = re.compile(r"(\\|&&|\|\||\||\{|\bthen|\bdo|\belse)\s*$")


def without_comment(line):
    """The line up to an unquoted '#' that starts a word."""
    quote = None
    for i, c in enumerate(line):
        if quote:
            if c == quote:
                quote = None
        elif c in "'\"":
            quote = c
        elif c == "#" and (i == 0 or line[i - 1].isspace()):
            return line[:i]
    return line


def sh_blocks(path):
    """(line number of the first line, text) of every ```sh block."""
    blocks, lines, start = [], None, 0
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            stripped = line.strip()
            if lines is None:
                if stripped == "```sh":
                    lines, start = [], number + 1
            elif stripped.startswith("```"):
                blocks.append((start, "".join(lines)))
                lines = None
            else:
                lines.append(line)
    return blocks


def runs_a_tool(text):
    code = "\n".join(without_comment(line) for line in text.splitlines())
    return TOOL_COMMAND.search(code) is not None


def checked_script(text):
    """The block with a status check after every complete command line."""
    out = ["set -u"]
    for line in text.splitlines():
        out.append(line)
        code = without_comment(line).rstrip()
        if code and not CONTINUED.search(code):
            quoted = line.strip().replace("'", "'\\''")
            out.append("status=$?; if [ $status -ne 0 ]; then echo 'failed with status '$status': %s' >&2; "
                       "exit $status; fi" % quoted)
    return "\n".join(out) + "\n"


def tracked_files(root):
    listed = subprocess.run(["git", "-C", root, "ls-files", "-z"], capture_output=True)
    if listed.returncode != 0:
        sys.exit("run_examples: %s is not a git checkout: %s" % (root, listed.stderr.decode(errors="replace")))
    return [name for name in listed.stdout.decode().split("\0") if name]


def scratch_copy(root, files, tools, into):
    for name in files:
        source = os.path.join(root, name)
        if os.path.isfile(source):
            target = os.path.join(into, name)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copy2(source, target)
    bin_dir = os.path.join(into, "out", "linux", "bin")
    shutil.rmtree(bin_dir, ignore_errors=True)
    shutil.copytree(tools, bin_dir, symlinks=True)
    return bin_dir


def run_block(root, files, tools, text):
    """(status, output) of one block run in a fresh scratch copy."""
    with tempfile.TemporaryDirectory(prefix="doc-example-") as scratch:
        bin_dir = scratch_copy(root, files, tools, scratch)
        env = dict(os.environ)
        env.pop("ZEDE", None)
        env["PATH"] = bin_dir + os.pathsep + env.get("PATH", "")
        try:
            done = subprocess.run(["bash", "-c", checked_script(text)], cwd=scratch, env=env,
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=120)
        except subprocess.TimeoutExpired as late:
            return -1, (late.output or b"").decode(errors="replace") + "still running after 120 s\n"
        return done.returncode, done.stdout.decode(errors="replace")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True, help="the repository whose tracked files the scratch copy holds")
    parser.add_argument("--tools", required=True, help="the folder of the built native tools")
    parser.add_argument("documents", nargs="+")
    args = parser.parse_args()
    for tool in TOOLS:
        if not os.path.isfile(os.path.join(args.tools, tool)):
            sys.exit("run_examples: %s was not built into %s" % (tool, args.tools))
    files = tracked_files(args.root)
    failed = ran = 0
    for document in args.documents:
        for line, text in sh_blocks(document):
            if not runs_a_tool(text):
                continue
            ran += 1
            status, output = run_block(args.root, files, args.tools, text)
            where = "%s:%d" % (os.path.relpath(document, args.root), line)
            if status == 0:
                print("%s: the example ran" % where)
                continue
            failed += 1
            print("%s: the example failed (status %d)\n%s--- its output:\n%s---" % (where, status, text, output))
    if ran == 0:
        sys.exit("run_examples: no example runs a built tool")
    print("%d example(s) ran, %d failed" % (ran, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
