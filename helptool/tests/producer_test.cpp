// Pages from templates: the lists as HTML, the tags, the template lookup.
#include <gtest/gtest.h>

#include <vector>

#include "file_paths.h"
#include "help_producer.h"
#include "help_tree.h"
#include "page_template.h"
#include "scratch_dir.h"
#include "template_locator.h"

namespace wrenhelp {
namespace {

using test::CurrentDirectory;
using test::ScratchDir;

// HTML() puts the tags around each line and nothing between lines, so an empty line still yields
// both tags. EscapedHTML() escapes the lines but not OpenTag and CloseTag, which are markup
// themselves.
TEST(HTMLStringList, WrapsEveryLineInItsTags) {
  THTMLStringList list;
  EXPECT_EQ(list.HTML(), "");
  list.Add("a < b & c");
  list.Add("");
  EXPECT_EQ(list.HTML(), "a < b & c");
  list.OpenTag = "<LI>";
  list.CloseTag = "<BR>";
  EXPECT_EQ(list.HTML(), "<LI>a < b & c<BR><LI><BR>");
  EXPECT_EQ(list.EscapedHTML(), "<LI>a &lt; b &amp; c<BR><LI><BR>");
}

// A producer with every list filled, its template in a scratch directory.
struct ProducerFixture : ::testing::Test {
  ScratchDir dir;
  std::vector<std::string> reports;
  // The callback appends to reports, which is declared earlier and so exists before the locator
  // and outlives it.
  TemplateLocator templates{"", [this](const std::string& m) { reports.push_back(m); }};

  // Renders one page from templateText. The directory change and the template file both come
  // before the producer, because a producer looks for its template while it is constructed.
  std::string page(const std::string& templateText, int kind = kRoutineKind, const std::string& text = "PUTC|Write") {
    CurrentDirectory inside(dir.path());
    dir.write(templateNameFor(kind), templateText);
    THelpProducer producer(kind, text, templates);
    producer.Description.Add("<b>desc</b>");
    producer.Info.Add("info");
    producer.In.Add("A");
    producer.Out.Add("B");
    producer.Mod.Add("X");
    producer.Code.Add("\\rout:PUTC|Write");
    producer.Code.Add(" LDA #<1");
    // The last field is escapeCode: false leaves the code raw, so the expected texts hold " LDA
    // #<1" with a bare less-than sign.
    PageContext context{"Main", "Link to Main", false};
    Page result = producer.Content(context);
    // ASSERT_TRUE would not compile in a function that returns a value, so a failure is recorded
    // and the text is returned anyway.
    EXPECT_TRUE(result.ok) << result.error;
    return result.text;
  }
};

// "PUTC|Write" is cut at the bar: the part before it is the short title and the part after it the
// title.
TEST_F(ProducerFixture, EveryTagOfTheTable) {
  struct Case {
    const char* tag;
    std::string text;
  };
  // The last literal is split after the second \xE9 because a hex escape takes in each hex digit
  // that follows, and the next letter, e, is one.
  const Case cases[] = {
      {"<#MainTitle>", "Main"},
      {"<#MainPageLink>", "Link to Main"},
      {"<#Title>", "Write"},
      {"<#ShortTitle>", "PUTC"},
      {"<#Description>", "<b>desc</b><BR>"},
      {"<#Info>", "info<BR>"},
      {"<#In>", "A<BR>"},
      {"<#Out>", "B<BR>"},
      {"<#Mod>", "X<BR>"},
      {"<#Code>", "\\rout:PUTC|Write<BR> LDA #<1<BR>"},
      {"<#CopyRight>", "<HR><P ALIGN=RIGHT>Page cr\xE9\xE9" "e avec l'aide de Wren Help Producer - ZEDE tools<BR></P>"},
  };
  // A tag added to the producer without a row here fails at this line.
  ASSERT_EQ(std::size(cases), static_cast<std::size_t>(kTagCount));
  // The brackets show that the tag alone is replaced and the text around it is kept.
  for (const Case& c : cases) EXPECT_EQ(page(std::string("[") + c.tag + "]"), "[" + c.text + "]") << c.tag;
}

// The name of a tag ends at the first blank and the rest up to the closing bracket is ignored. A
// closed tag with an unknown or empty name disappears, whereas an unclosed one is copied as plain
// text.
TEST_F(ProducerFixture, TagsInAnyCaseWithParametersAndUnknownTags) {
  EXPECT_EQ(page("<#code param=1 other>|<#CODE>|<#title x>"),
            "\\rout:PUTC|Write<BR> LDA #<1<BR>|\\rout:PUTC|Write<BR> LDA #<1<BR>|Write");
  EXPECT_EQ(page("a<#Nothing here>b<#>c"), "abc");
  EXPECT_EQ(page("<p>keep <# unclosed"), "<p>keep <# unclosed");
  EXPECT_EQ(page("<#Title"), "<#Title");
  EXPECT_EQ(page(""), "");
}

TEST_F(ProducerFixture, EmptyListsVanishWhileTitlesStay) {
  CurrentDirectory inside(dir.path());
  dir.write("Default.htm", "<#Title>/<#ShortTitle>/<#Description><#Info><#In><#Out><#Mod><#Code>/");
  THelpProducer producer(kModuleKind, "IO|Input and output", templates);
  // The six list tags give nothing, not even a lone break, so only the template's own slashes
  // remain after "IO".
  EXPECT_EQ(producer.Content(PageContext{}).text, "Input and output/IO//");
}

// Both directories hold a Routine.htm, and the one in the current directory has to win.
// Default.htm exists only beside the program, so kinds without a template of their own show that
// the second directory is searched too.
TEST_F(ProducerFixture, TemplateChosenByKindFoundHereOrBesideTheProgram) {
  ScratchDir program;
  program.write("Routine.htm", "routine beside the program");
  program.write("Default.htm", "default beside the program");
  TemplateLocator besideProgram{program.path(), [this](const std::string& m) { reports.push_back(m); }};
  CurrentDirectory inside(dir.path());
  dir.write("Macro.htm", "macro here");
  dir.write("Routine.htm", "routine here");

  const std::pair<int, const char*> cases[] = {
      {kRootKind, "default beside the program"}, {kModuleKind, "default beside the program"},
      {kProgramKind, "default beside the program"}, {kRoutineKind, "routine here"},
      {kMacroKind, "macro here"}, {kConstantKind, "default beside the program"},
      {kVariableKind, "default beside the program"}, {kTableKind, "default beside the program"},
  };
  for (const auto& [kind, expected] : cases) {
    EXPECT_EQ(THelpProducer(kind, "x", besideProgram).Content(PageContext{}).text, expected) << kind;
  }
  // Falling back to Default.htm or to the program's directory is a normal result, not something to
  // report.
  EXPECT_TRUE(reports.empty());

  // No Macro.htm anywhere: Default.htm stands in.
  std::remove(dir.file("Macro.htm").c_str());
  EXPECT_EQ(THelpProducer(kMacroKind, "x", besideProgram).Content(PageContext{}).text, "default beside the program");
}

TEST_F(ProducerFixture, MissingTemplatesAreReportedOncePerProducerAndGiveEmptyPages) {
  CurrentDirectory inside(dir.path());
  THelpProducer first(kRoutineKind, "x", templates);
  THelpProducer second(kRoutineKind, "y", templates);
  // Checked before Content is called: the constructor does the lookup and the reporting, once for
  // each producer even when the messages are equal.
  EXPECT_EQ(reports, (std::vector<std::string>{"Impossible de trouver Routine.htm ou Default.htm",
                                                "Impossible de trouver Routine.htm ou Default.htm"}));
  Page page = first.Content(PageContext{});
  EXPECT_TRUE(page.ok);
  EXPECT_EQ(page.text, "");
}

// The constructor settles which file to use, but Content opens it again on each call, so an edited
// template shows up without a new producer.
TEST_F(ProducerFixture, TheTemplateIsReadAfreshForEveryPage) {
  CurrentDirectory inside(dir.path());
  dir.write("Default.htm", "one <#ShortTitle>");
  THelpProducer producer(kTableKind, "T", templates);
  EXPECT_EQ(producer.Content(PageContext{}).text, "one T");
  dir.write("Default.htm", "two <#ShortTitle>");
  EXPECT_EQ(producer.Content(PageContext{}).text, "two T");
  // A template that vanishes after it was found is an error naming the file, unlike one never
  // found, which gives an empty page with ok still true.
  std::remove(dir.file("Default.htm").c_str());
  Page gone = producer.Content(PageContext{});
  EXPECT_FALSE(gone.ok);
  EXPECT_NE(gone.error.find("Default.htm"), std::string::npos) << gone.error;
}

// A tree without a root producer is allowed: the title is empty and the link text is just its
// fixed start.
TEST(WindowPageContext, MainTitleAndItsPlainLink) {
  HelpTree tree;
  EXPECT_EQ(windowPageContext(tree).mainTitle, "");
  EXPECT_EQ(windowPageContext(tree).mainPageLink, "Link to ");
  TemplateLocator none{"", nullptr};
  // Own takes over the unique_ptr and hands back the pointer kept in RootProducer, so the tree
  // stays the owner.
  tree.RootProducer = tree.Own(std::make_unique<THelpProducer>(kRootKind, "D|Demo", none));
  EXPECT_EQ(windowPageContext(tree).mainTitle, "Demo");
  EXPECT_EQ(windowPageContext(tree).mainPageLink, "Link to Demo");
  EXPECT_FALSE(windowPageContext(tree).escapeCode);
}

// The page mixes CR LF, a lone LF and a byte above 127, so newline translation or re-encoding
// would show up when it is read back.
TEST(PageFile, WritesBytesAsTheyAreAndReportsFailures) {
  ScratchDir dir;
  std::string error;
  std::string page = "caf\xE9\r\n<BR>\n";
  // Written first because it is longer than the page; if the second write did not truncate, its
  // tail would be left over.
  ASSERT_TRUE(writeWholeFile(dir.file("p.html"), "longer text that gets truncated", error));
  ASSERT_TRUE(writeWholeFile(dir.file("p.html"), page, error)) << error;
  EXPECT_EQ(dir.read("p.html"), page);
  // writeWholeFile does not create missing parent directories; it returns false and names the path
  // in error.
  EXPECT_FALSE(writeWholeFile(dir.file("no/such/dir/p.html"), page, error));
  EXPECT_NE(error.find("p.html"), std::string::npos) << error;
}

}  // namespace
}  // namespace wrenhelp
