// The site written by the command-line mode.
#include <gtest/gtest.h>

#include <sstream>

#include "command_line.h"
#include "scratch_dir.h"
#include "site_links.h"
#include "site_names.h"
#include "site_writer.h"
#include "tree_dump.h"
#include "zede_filter.h"

namespace wrenhelp {
namespace {

using test::CurrentDirectory;
using test::ScratchDir;

// Chosen for its awkward cases: markup in the title, two routines both called PUTC, code with
// angle brackets and quotes, and the programs Main and MAIN!, which differ by name but not by
// slug.
const char* const kSource =
    "\\title:Demo|Demo <i>documentation</i>\n"
    "\\b:What the demo does\n"
    "\\module:IO\n"
    "\\rout:PUTC|Write a character\n"
    "\\b:Sends <b>A</b> to the port\n"
    "PUTC: .ASCII \"<13>\"\n"
    "\\rout:PUTC|The same name again\n"
    "\\prog:Main\n"
    "\\var:Index\n"
    "\\prog:MAIN!\n";

// Pages in a scratch directory; minimal templates from the fixture, so
// what a page holds is plain to see.
struct SiteFixture : ::testing::Test {
  // Members are built in the order declared: templates needs dir.path(), and filter is given tree,
  // templates and files, so each must follow what it uses.
  ScratchDir dir;
  MemorySourceFiles files;
  HelpTree tree;
  TemplateLocator templates{dir.path(), nullptr};
  TZedeFilter filter{tree, templates, files};

  // The templates are written before ProcessFile, since producers look for theirs when they are
  // constructed. The bars in the page text separate the four fields in the expected output. If the
  // ASSERT fails here, googletest skips the test body.
  void SetUp() override {
    const char* page = "<#MainPageLink>|<#Title>|<#Description>|<#Code>";
    dir.write("Default.htm", page);
    dir.write("Routine.htm", page);
    dir.write("Macro.htm", page);
    files.add("demo.asm", kSource);
    ASSERT_TRUE(filter.ProcessFile("demo.asm", true).ok);
  }
};

// A slug is lower case, with each run of other characters turned into one hyphen and none left at
// the ends: "Demo <i>documentation</i>" becomes demo-i-documentation-i. A stem puts the slugs of
// the enclosing nodes in front, as in modules-io-routines, but not that of the title. "MAIN!" also
// slugs to main, so its stem program-main is taken and it gets -2.
TEST_F(SiteFixture, NamesFollowTheTreeAndStayUnique) {
  SiteNames names(tree);
  const std::pair<const char*, const char*> cases[] = {
      {"Demo <i>documentation</i>", "demo-i-documentation-i"},
      {"Modules", "modules"},
      {"IO", "modules-io"},
      {"Routines", "modules-io-routines"},
      {"Main", "program-main"},
      {"Index", "program-main-variables-index"},
      {"MAIN!", "program-main-2"},
  };
  for (const auto& [text, stem] : cases) {
    const HelpNode* node = test::findNode(tree, text);
    // Fatal, because the node is dereferenced next.
    ASSERT_NE(node, nullptr) << text;
    EXPECT_EQ(names.stemOf(*node), stem) << text;
  }
  // Two routines of the same name, and a program whose name makes the same
  // slug as another node's: each its own file.
  const HelpNode* routines = test::findNode(tree, "Routines");
  // Fatal as well, since both children are indexed below.
  ASSERT_EQ(routines->Children.size(), 2u);
  EXPECT_EQ(names.stemOf(*routines->Children[0]), "modules-io-routines-putc");
  EXPECT_EQ(names.stemOf(*routines->Children[1]), "modules-io-routines-putc-2");
  EXPECT_EQ(slug(""), "page");
  EXPECT_EQ(slug("caf\xE9 Cr\xE8me"), "caf-cr-me");
}

// The pages come in tree order after index.html. Modules and Routines have stems, which prefix
// those of the nodes below them, yet no page of their own, so the eight files are the index and
// seven nodes.
TEST_F(SiteFixture, EveryPageWrittenLinkedAndLinkingBack) {
  std::string out = dir.file("site");
  SiteResult site = writeSite(tree, out);
  ASSERT_TRUE(site.ok) << site.error;
  EXPECT_EQ(site.written,
            (std::vector<std::string>{"index.html", "demo-i-documentation-i.html", "modules-io.html",
                                      "modules-io-routines-putc.html", "modules-io-routines-putc-2.html",
                                      "program-main.html", "program-main-variables-index.html",
                                      "program-main-2.html"}));
  test::SiteCheck check = test::checkSite(out);
  EXPECT_TRUE(check.problems.empty()) << ::testing::PrintToString(check.problems);
  EXPECT_EQ(check.pages.size(), 8u);
}

// The template gives link, title, description and code with bars between. The description keeps
// its bold tag, while the same line shown again as code is escaped. The breaks that end the code
// lines stay real markup.
TEST_F(SiteFixture, CodeIsEscapedWhileDocumentationKeepsItsHTML) {
  std::string out = dir.file("site");
  ASSERT_TRUE(writeSite(tree, out).ok);
  EXPECT_EQ(dir.read("site/modules-io-routines-putc.html"),
            "<a href=\"index.html#modules-io-routines-putc\">Link to Demo <i>documentation</i></a>"
            "|Write a character"
            "|Sends <b>A</b> to the port<BR>"
            "|\\rout:PUTC|Write a character<BR>\\b:Sends &lt;b&gt;A&lt;/b&gt; to the port<BR>"
            "PUTC: .ASCII &quot;&lt;13&gt;&quot;<BR>");
  std::string index = dir.read("site/index.html");
  EXPECT_NE(index.find("<h1>Demo <i>documentation</i></h1>"), std::string::npos) << index;
  // The title element gets the text with its tags removed, while the heading above keeps them.
  EXPECT_NE(index.find("<title>Demo documentation</title>"), std::string::npos) << index;
  EXPECT_NE(index.find("<p>What the demo does<BR></p>"), std::string::npos) << index;
  // The id is the page's stem, the anchor its link back to the index points to.
  EXPECT_NE(index.find("<li id=\"program-main-2\"><a href=\"program-main-2.html\">MAIN!</a></li>"),
            std::string::npos)
      << index;
}

// A regular file stands where a parent directory is needed, so creating the site fails whatever
// rights the user has.
TEST_F(SiteFixture, AnUnwritableDirectoryIsAnError) {
  dir.write("file", "x");
  SiteResult site = writeSite(tree, dir.file("file/site"));
  EXPECT_FALSE(site.ok);
  EXPECT_NE(site.error.find("file/site"), std::string::npos) << site.error;
}

// What one run leaves behind: the exit status and both streams, kept apart so that a test can tell
// messages from errors.
struct CommandRun {
  int status;
  std::string out, err;
};

CommandRun runWrenhelp(const std::vector<std::string>& args, const std::string& programDir) {
  std::ostringstream out, err;
  int status = runCommandLine(args, programDir, false, out, err);
  return {status, out.str(), err.str()};
}

// Covers sources on both sides of --out, a directory name with a blank, and an included file. The
// macro of inc.asm lands under module A because A is still open when .INS is met. The five pages
// are the index, A, R, M and B.
TEST(CommandLine, WritesTheSiteOfSeveralSources) {
  ScratchDir dir;
  ScratchDir program;
  program.write("Default.htm", "<#MainPageLink> <#ShortTitle>");
  program.write("Routine.htm", "<#MainPageLink> routine <#ShortTitle>");
  program.write("Macro.htm", "<#MainPageLink> macro <#ShortTitle>");
  dir.write("a.asm", "\\module:A\n\\rout:R\n.INS inc.asm\n");
  dir.write("inc.asm", "\\macro:M\n");
  dir.write("b.asm", "\\prog:B\n");
  CurrentDirectory inside(dir.path());
  CommandRun run = runWrenhelp({"a.asm", "--out", "out dir", "b.asm"}, program.path());
  ASSERT_EQ(run.status, kExitOk) << run.err;
  EXPECT_EQ(run.out, "wrenhelp: 5 pages written to out dir, start with index.html\n");
  // No source has a title line, so the link text ends after its fixed start.
  EXPECT_EQ(dir.read("out dir/modules-a-routines-r.html"), "<a href=\"index.html#modules-a-routines-r\">Link to </a> routine R");
  EXPECT_EQ(dir.read("out dir/modules-a-macros-m.html"), "<a href=\"index.html#modules-a-macros-m\">Link to </a> macro M");
  EXPECT_TRUE(test::checkSite(dir.file("out dir")).problems.empty());
}

// Wrong arguments give kExitUsage; arguments that are fine but cannot be carried out give
// kExitFailed. The last row passes the scratch directory as the program's own, where no template
// exists, so the run stops instead of writing empty pages.
TEST(CommandLine, ErrorsAreReportedWithAStatus) {
  ScratchDir dir;
  ScratchDir program;
  program.write("Default.htm", "<#Title>");
  dir.write("doc.asm", "\\module:A\n\\rout:R\n");
  dir.write("plain.asm", " NOP\n");
  // Makes file/site impossible to create in the row that asks for it.
  dir.write("file", "");
  CurrentDirectory inside(dir.path());
  struct Case {
    std::vector<std::string> args;
    std::string programDir;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {{}, program.path(), kExitUsage, "no --out directory given"},
      {{"--out"}, program.path(), kExitUsage, "--out needs a directory"},
      {{"--out", "site"}, program.path(), kExitUsage, "no source file given"},
      {{"--bogus", "doc.asm"}, program.path(), kExitUsage, "unknown option --bogus"},
      {{"--out", "site", "absent.asm"}, program.path(), kExitFailed, "cannot find the source absent.asm"},
      {{"--out", "site", "plain.asm"}, program.path(), kExitFailed, "no documentation lines"},
      {{"--out", "file/site", "doc.asm"}, program.path(), kExitFailed, "Cannot create the directory file/site"},
      // Routine.htm is missing, Default.htm stands in; without it the pages would be empty.
      {{"--out", "site", "doc.asm"}, dir.path(), kExitFailed, "Impossible de trouver Default.htm ou Default.htm\n"},
  };
  for (const Case& c : cases) {
    CommandRun run = runWrenhelp(c.args, c.programDir);
    EXPECT_EQ(run.status, c.status) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  // Help succeeds without --out or a source and goes to the output stream, not the error stream.
  CommandRun help = runWrenhelp({"--help"}, program.path());
  EXPECT_EQ(help.status, kExitOk);
  EXPECT_NE(help.out.find("usage: wrenhelp --out DIR FILE..."), std::string::npos);
  EXPECT_NE(help.out.find("This build has no window"), std::string::npos);
}

// No argument or a single source does not choose the command line; two sources do, even without an
// option.
TEST(CommandLine, ModeChosenByTheArguments) {
  EXPECT_FALSE(wantsCommandLineMode({}));
  EXPECT_FALSE(wantsCommandLineMode({"demo.asm"}));
  EXPECT_TRUE(wantsCommandLineMode({"--out", "d", "demo.asm"}));
  EXPECT_TRUE(wantsCommandLineMode({"a.asm", "b.asm"}));
  EXPECT_TRUE(wantsCommandLineMode({"--help"}));
}

}  // namespace
}  // namespace wrenhelp
