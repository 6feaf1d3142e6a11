#!/usr/bin/env python3
"""Builds a compiled HTML help file from Markdown pages of the repository.

make_help.py --pages LIST --root REPO --out DIR --name NAME --title TITLE
             --window WINDOW [--cmark PROGRAM] [--chmcmd PROGRAM]

LIST names one Markdown file a line (relative to REPO; '#' starts a
comment). Each becomes an HTML page of the help, its first heading the
page's title, its second-level headings entries under it in the contents and
the index. Pictures the pages show are taken along; links between listed
pages lead to their HTML pages. The help opens in the window WINDOW, which
the program that shows it names after '>'. Writes DIR/NAME.chm.
"""
import argparse
import html
import os
import re
import shutil
import subprocess
import sys


def read_list(path):
    pages = []
    with open(path, encoding="utf-8") as listing:
        for line in listing:
            line = line.split("#", 1)[0].strip()
            if line:
                pages.append(line)
    return pages


def html_name(page):
    return re.sub(r"[^A-Za-z0-9]+", "-", os.path.splitext(page)[0]).strip("-").lower() + ".html"


def slug(text):
    return re.sub(r"[^a-z0-9]+", "-", html.unescape(re.sub(r"<[^>]+>", "", text)).lower()).strip("-")


def plain(text):
    return html.unescape(re.sub(r"<[^>]+>", "", text)).strip()


class Page:
    def __init__(self, source, root, cmark, html_names):
        self.source = source
        self.html = html_name(source)
        self.pictures = []
        path = os.path.join(root, source)
        body = subprocess.run([cmark, "--unsafe", "-e", "table", "-e", "autolink", path],
                              check=True, capture_output=True).stdout.decode("utf-8")
        folder = os.path.dirname(source)
        self.title = source
        self.sections = []

        def heading(match):
            level, text = match.group(1), match.group(2)
            anchor = slug(text)
            if level == "1" and self.title == source:
                self.title = plain(text)
            if level == "2":
                self.sections.append((plain(text), anchor))
            return '<h%s id="%s">%s</h%s>' % (level, anchor, text, level)

        body = re.sub(r"<h([1-6])>(.*?)</h\1>", heading, body, flags=re.S)

        def picture(match):
            target = match.group(1)
            if re.match(r"[a-z]+:", target):
                return match.group(0)
            local = os.path.normpath(os.path.join(folder, target))
            self.pictures.append(local)
            return 'src="%s"' % local.replace(os.sep, "/")

        body = re.sub(r'src="([^"]+)"', picture, body)

        def link(match):
            target, _, anchor = match.group(1).partition("#")
            local = os.path.normpath(os.path.join(folder, target)) if target else source
            if local in html_names:
                return 'href="%s%s"' % (html_names[local], "#" + anchor if anchor else "")
            return match.group(0)

        body = re.sub(r'href="([^"]+)"', link, body)
        self.body = body

    def write(self, out):
        with open(os.path.join(out, self.html), "w", encoding="cp1252", errors="xmlcharrefreplace") as page:
            page.write('<html><head><meta http-equiv="Content-Type" content="text/html; charset=windows-1252">'
                       "<title>%s</title></head><body>\n%s</body></html>\n" % (html.escape(self.title), self.body))


def sitemap_entry(name, local):
    return ('<li><object type="text/sitemap"><param name="Name" value="%s">'
            '<param name="Local" value="%s"></object>\n' % (html.escape(name), local))


def write_contents(path, pages):
    with open(path, "w", encoding="cp1252", errors="xmlcharrefreplace") as contents:
        contents.write("<html><body><ul>\n")
        for page in pages:
            contents.write(sitemap_entry(page.title, page.html))
            if page.sections:
                contents.write("<ul>\n")
                for text, anchor in page.sections:
                    contents.write(sitemap_entry(text, page.html + "#" + anchor))
                contents.write("</ul>\n")
        contents.write("</ul></body></html>\n")


def write_index(path, pages):
    entries = []
    for page in pages:
        entries.append((page.title, page.html))
        entries += [(text, page.html + "#" + anchor) for text, anchor in page.sections]
    with open(path, "w", encoding="cp1252", errors="xmlcharrefreplace") as index:
        index.write("<html><body><ul>\n")
        for name, local in sorted(entries, key=lambda entry: entry[0].lower()):
            index.write(sitemap_entry(name, local))
        index.write("</ul></body></html>\n")


def write_project(path, name, title, window, pages, files):
    first = pages[0].html
    with open(path, "w", encoding="cp1252") as project:
        project.write("[OPTIONS]\nCompatibility=1.1 or later\nCompiled file=%s.chm\n" % name)
        project.write("Contents file=%s.hhc\nIndex file=%s.hhk\nDefault topic=%s\n" % (name, name, first))
        project.write("Default Window=%s\nDisplay compile progress=No\nLanguage=0x409 English (United States)\n"
                      "Title=%s\n\n" % (window, title))
        project.write('[WINDOWS]\n%s="%s","%s.hhc","%s.hhk","%s","%s",,,,,0x63520,,0x387e,,,,,,,,0\n\n'
                      % (window, title, name, name, first, first))
        project.write("[FILES]\n" + "".join(f + "\n" for f in files))


def main():
    parser = argparse.ArgumentParser()
    for option in ("--pages", "--root", "--out", "--name", "--title", "--window"):
        parser.add_argument(option, required=True)
    parser.add_argument("--cmark", default="cmark-gfm")
    parser.add_argument("--chmcmd", default="chmcmd")
    args = parser.parse_args()

    listed = read_list(args.pages)
    if not listed:
        sys.exit("make_help: %s lists no page" % args.pages)
    html_names = {os.path.normpath(page): html_name(page) for page in listed}
    shutil.rmtree(args.out, ignore_errors=True)
    os.makedirs(args.out)
    pages = [Page(os.path.normpath(source), args.root, args.cmark, html_names) for source in listed]
    files = []
    for page in pages:
        page.write(args.out)
        files.append(page.html)
        for picture in page.pictures:
            origin = os.path.join(args.root, picture)
            if not os.path.isfile(origin):
                sys.exit("make_help: %s shows %s, which is not there" % (page.source, picture))
            os.makedirs(os.path.join(args.out, os.path.dirname(picture)), exist_ok=True)
            shutil.copyfile(origin, os.path.join(args.out, picture))
            entry = picture.replace(os.sep, "\\")
            if entry not in files:
                files.append(entry)
    write_contents(os.path.join(args.out, args.name + ".hhc"), pages)
    write_index(os.path.join(args.out, args.name + ".hhk"), pages)
    project = args.name + ".hhp"
    write_project(os.path.join(args.out, project), args.name, args.title, args.window, pages, files)
    compiled = subprocess.run([args.chmcmd, "--no-html-scan", project], cwd=args.out, capture_output=True, text=True)
    if compiled.returncode != 0 or not os.path.isfile(os.path.join(args.out, args.name + ".chm")):
        sys.exit("make_help: %s failed:\n%s%s" % (args.chmcmd, compiled.stdout, compiled.stderr))


if __name__ == "__main__":
    main()
