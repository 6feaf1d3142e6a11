// Scanning sources into the documentation tree.
#include <gtest/gtest.h>

#include <vector>

#include "help_producer.h"
#include "scratch_dir.h"
#include "tree_dump.h"
#include "zede_filter.h"

namespace wrenhelp {
namespace {

using test::dumpTree;
using test::findNode;
using Lines = std::vector<std::string>;

// A filter over files held in memory; templates do not matter here.
struct Scan {
  MemorySourceFiles files;
  HelpTree tree;
  TemplateLocator templates{"", [](const std::string&) {}};
  // The filter keeps references to the three members before it, so it stays last: built after them
  // and destroyed first.
  TZedeFilter filter{tree, templates, files};

  FilterResult run(const std::string& path = "main.asm", bool follow = true) {
    return filter.ProcessFile(path, follow);
  }
  const THelpProducer& producer(const std::string& nodeText) const {
    const HelpNode* node = findNode(tree, nodeText);
    // A reference must be returned, so a missing node throws, which fails the test, instead of a
    // null dereference.
    if (!node || !node->Data) throw std::runtime_error("no producer node " + nodeText);
    return *node->Data;
  }
};

// In the dump a star marks a node with a producer; "Modules", "Program" and the category nodes
// have none.
TEST(ZedeFilter, BuildsModulesProgramsCategoriesAndItems) {
  Scan scan;
  // The header line is in nobody's Code because no producer exists yet. \title makes the root
  // current, \module moves on to IO, and the items after it become current in turn until \prog
  // opens another section.
  scan.files.add("main.asm",
                 "; header line before any producer\n"
                 "\\title:Demo|Demo documentation\n"
                 "\\b:The whole thing\n"
                 "\\module:IO|Input and output\n"
                 "\\const:PORT|Port address\n"
                 "PORT = 16'80\n"
                 "\\var:COUNT\n"
                 "\\macro:OUTB\n"
                 "\\rout:PUTC|Write a character\n"
                 "\\table:HEX\n"
                 "\\prog:Main|Main program\n"
                 "\\rout:START\n");
  ASSERT_TRUE(scan.run().ok);
  EXPECT_EQ(dumpTree(scan.tree),
            "Demo documentation*\n"
            "Modules\n"
            "  IO*\n"
            "    Constantes\n"
            "      PORT*\n"
            "    Variables\n"
            "      COUNT*\n"
            "    Macros\n"
            "      OUTB*\n"
            "    Routines\n"
            "      PUTC*\n"
            "    Tables\n"
            "      HEX*\n"
            "Program\n"
            "  Main*\n"
            "    Routines\n"
            "      START*\n");
  const THelpProducer& root = scan.producer("Demo documentation");
  EXPECT_EQ(root.Kind, kRootKind);
  EXPECT_EQ(root.ShortTitle, "Demo");
  EXPECT_EQ(root.Description.Lines(), Lines{"The whole thing"});
  // Markers are kept in Code as well as in their lists, and the root's Code ends where \module
  // takes over.
  EXPECT_EQ(root.Code.Lines(), (Lines{"\\title:Demo|Demo documentation", "\\b:The whole thing"}));
  EXPECT_EQ(scan.tree.RootProducer, &root);
  EXPECT_EQ(scan.producer("IO").Kind, kModuleKind);
  EXPECT_EQ(scan.producer("IO").Title, "Input and output");
  EXPECT_EQ(scan.producer("Main").Kind, kProgramKind);
  EXPECT_EQ(scan.producer("PORT").Code.Lines(), (Lines{"\\const:PORT|Port address", "PORT = 16'80"}));
  EXPECT_EQ(scan.producer("COUNT").Kind, kVariableKind);
  EXPECT_EQ(scan.producer("OUTB").Kind, kMacroKind);
  EXPECT_EQ(scan.producer("PUTC").Kind, kRoutineKind);
  EXPECT_EQ(scan.producer("HEX").Kind, kTableKind);
}

TEST(ZedeFilter, ListsAndTheNormalisedCodeLines) {
  Scan scan;
  // Mixes both separators and both letter cases. The last line has neither ':' nor ';', so it is
  // no marker and opens no program.
  scan.files.add("main.asm",
                 "\\module:M\n"
                 "\\ROUT;R1|First\n"
                 "\\b:desc\n"
                 "\\I;info\n"
                 "\\in:A = char\n"
                 "\\iom:B = count\n"
                 "\\OUT:carry set\n"
                 "\\mod:X\n"
                 "\\e:shown as code only\n"
                 "\\image:logo.bmp\n"
                 "R1:  LDA #0\r\n"
                 "\\prog X\n");
  ASSERT_TRUE(scan.run().ok);
  const THelpProducer& r1 = scan.producer("R1");
  EXPECT_EQ(r1.Title, "First");
  EXPECT_EQ(r1.Description.Lines(), Lines{"desc"});
  EXPECT_EQ(r1.Info.Lines(), Lines{"info"});
  // "B = count" came with \iom, while \in was the latest mode.
  EXPECT_EQ(r1.In.Lines(), (Lines{"A = char", "B = count"}));
  EXPECT_EQ(r1.Out.Lines(), Lines{"carry set"});
  EXPECT_EQ(r1.Mod.Lines(), Lines{"X"});
  // Separator and keyword are normalised, the \r is gone from the LDA line, and \prog X is kept as
  // written. \e and \image appear here and in none of the lists checked above.
  EXPECT_EQ(r1.Code.Lines(), (Lines{"\\rout:R1|First", "\\b:desc", "\\i:info", "\\in:A = char",
                                    "\\iom:B = count", "\\out:carry set", "\\mod:X",
                                    "\\e:shown as code only", "\\image:logo.bmp", "R1:  LDA #0",
                                    "\\prog X"}));
}

TEST(ZedeFilter, ListModeCarriesOverToLaterItems) {
  Scan scan;
  // At \iom under M a producer exists but no mode, so the text goes to Code alone. \out then sets
  // the mode, and opening R2 does not reset it, so o2 lands in R2's Out.
  scan.files.add("main.asm",
                 "\\iom:before any mode\n"  // no producer yet: dropped
                 "\\module:M\n"
                 "\\iom:no mode yet\n"
                 "\\rout:R1\n"
                 "\\out:o1\n"
                 "\\rout:R2\n"
                 "\\iom:o2\n");
  ASSERT_TRUE(scan.run().ok);
  EXPECT_TRUE(scan.producer("M").In.Empty());
  EXPECT_TRUE(scan.producer("M").Out.Empty());
  EXPECT_EQ(scan.producer("M").Code.Lines(), (Lines{"\\module:M", "\\iom:no mode yet"}));
  EXPECT_EQ(scan.producer("R1").Out.Lines(), Lines{"o1"});
  EXPECT_EQ(scan.producer("R2").Out.Lines(), Lines{"o2"});
}

TEST(ZedeFilter, ItemsOutsideASectionAndLinesWithoutProducerAreDropped) {
  Scan scan;
  // \rout:EARLY finds no section. \title gives a producer but still no section, so \macro is
  // dropped without a Code line; the second \title opens nothing and is stored as a line of T.
  scan.files.add("main.asm",
                 "\\rout:EARLY\n"
                 "\\b:no producer\n"
                 "\\title:T\n"
                 "\\macro:ALSO_EARLY\n"   // the root is current, but there is no section
                 "code of the root\n"
                 "\\title:again\n");
  ASSERT_TRUE(scan.run().ok);
  EXPECT_EQ(dumpTree(scan.tree), "T*\n");
  EXPECT_EQ(scan.producer("T").Code.Lines(), (Lines{"\\title:T", "code of the root", "\\title:again"}));
  EXPECT_TRUE(scan.producer("T").Description.Empty());
}

TEST(ZedeFilter, TitlesAreSplitAtTheFirstBar) {
  struct Case {
    const char* text;
    const char* shortTitle;
    const char* title;
  };
  // For "a|b|c" the cut is at the first bar, which leaves "b|c" as title with its own bar. Blanks
  // around the bar are kept, as in "Main " and " Main program". When one part is blank, both
  // titles get the same text.
  const Case cases[] = {
      {"Main | Main program", "Main ", " Main program"},
      {"Plain", "Plain", "Plain"},
      {"|", "SansTitre", "SansTitre"},
      {"", "SansTitre", "SansTitre"},
      {"  ", "SansTitre", "SansTitre"},
      {" | Long", " Long", " Long"},   // blank short part: the trimmed text without its leading bar
      {"Short |  ", "Short ", "Short "},  // blank title part: the trimmed text without its trailing bar
      {"a|b|c", "a", "b|c"},
      {"||", "|", "|"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shortTitleOf(c.text), c.shortTitle) << '"' << c.text << '"';
    EXPECT_EQ(titleOf(c.text), c.title) << '"' << c.text << '"';
  }
}

TEST(ZedeFilter, ProgramLineWithLeadingBlanksKeepsItsTextUnchanged) {
  Scan scan;
  // MatchMarker trims the line before it looks for the backslash, so the two leading blanks are
  // lost from Code while the blanks around the bar stay.
  scan.files.add("main.asm", "  \\prog:Main | Main program\n");
  ASSERT_TRUE(scan.run().ok);
  const THelpProducer& main = scan.producer("Main ");
  EXPECT_EQ(main.ShortTitle, "Main ");
  EXPECT_EQ(main.Title, " Main program");
  EXPECT_EQ(main.Code.Lines(), Lines{"\\prog:Main | Main program"});
}

TEST(ZedeFilter, CategoriesTakeTheirPlacesWhateverTheOrderOfFirstUse) {
  struct Case {
    const char* items;  // one marker a line, in source order
    const char* categories;
  };
  // The first and last rows use the five kinds in opposite order and give the same list. With
  // fewer kinds the place of Routines depends on the order of use: before Constantes in the second
  // row, after it in the third.
  const Case cases[] = {
      {"\\table:t\n\\rout:r\n\\macro:m\n\\var:v\n\\const:c\n", "Constantes Variables Macros Routines Tables"},
      {"\\table:t\n\\const:c\n\\rout:r\n", "Routines Constantes Tables"},
      {"\\rout:r\n\\const:c\n\\var:v\n", "Constantes Routines Variables"},
      {"\\var:v\n\\macro:m\n", "Variables Macros"},
      {"\\macro:m\n\\var:v\n", "Variables Macros"},
      {"\\rout:r\n\\table:t\n\\macro:m\n", "Macros Routines Tables"},
      {"\\const:c\n\\var:v\n\\macro:m\n\\rout:r\n\\table:t\n", "Constantes Variables Macros Routines Tables"},
  };
  for (const Case& c : cases) {
    Scan scan;
    scan.files.add("main.asm", std::string("\\module:M\n") + c.items);
    ASSERT_TRUE(scan.run().ok);
    std::string categories;
    for (const auto& node : findNode(scan.tree, "M")->Children) {
      categories += (categories.empty() ? "" : " ") + node->Text;
    }
    EXPECT_EQ(categories, c.categories) << c.items;
  }
}

TEST(ZedeFilter, OpeningAFileAgainReusesSectionsAndAddsItemsAgain) {
  Scan scan;
  scan.files.add("main.asm", "\\module:io\n\\rout:R\ncode\n\\prog:P\n");
  ASSERT_TRUE(scan.run().ok);
  // Names are compared in capitals, so "IO" finds the section opened as "io"; the node keeps its
  // first text, and the new title goes to Code alone.
  scan.files.add("other.asm", "\\module:IO|same module, other case\n\\var:V\n");
  ASSERT_TRUE(scan.run("other.asm").ok);
  // Reads main.asm a second time: io and P are found again, but items have no index, so R gets a
  // second node.
  ASSERT_TRUE(scan.run().ok);
  EXPECT_EQ(dumpTree(scan.tree),
            "Modules\n"
            "  io*\n"
            "    Variables\n"  // first: there are no Constantes
            "      V*\n"
            "    Routines\n"
            "      R*\n"
            "      R*\n"
            "Program\n"
            "  P*\n");
  EXPECT_EQ(scan.producer("io").Code.Lines(),
            (Lines{"\\module:io", "\\module:IO|same module, other case", "\\module:io"}));
  EXPECT_EQ(scan.producer("P").Code.Lines(), (Lines{"\\prog:P", "\\prog:P"}));
}

TEST(ZedeFilter, IncludesAreReadInPlaceFromTheCurrentThenTheIncludingDirectory) {
  Scan scan;
  // The first include is absent from the current directory and is found as src/sub.asm; here.asm
  // is found under its own name. The missing file is passed over and the run stays ok.
  scan.files.add("src/main.asm",
                 "\\module:M\n"
                 "\\rout:R\n"
                 ".INS   sub.asm  \n"
                 "after include\n"
                 ".ins here.asm\n"
                 " .INS sub.asm\n"          // a leading blank: an ordinary line
                 ".INS missing.asm\n");
  scan.files.add("src/sub.asm", "in sub\n\\rout:S\n");
  scan.files.add("here.asm", "in here\n");
  ASSERT_TRUE(scan.run("src/main.asm").ok);
  // sub.asm is read in the middle of R and opens S, which stays current after the return, so
  // "after include" and the rest belong to S. The include line itself comes before the text it
  // brings in.
  EXPECT_EQ(scan.producer("R").Code.Lines(), (Lines{"\\rout:R", ".INS   sub.asm  ", "in sub"}));
  EXPECT_EQ(scan.producer("S").Code.Lines(),
            (Lines{"\\rout:S", "after include", ".ins here.asm", "in here", " .INS sub.asm",
                   ".INS missing.asm"}));
}

TEST(ZedeFilter, IncludesAreNotFollowedWithoutTheFlag) {
  Scan scan;
  scan.files.add("main.asm", "\\module:M\n.INS sub.asm\n");
  scan.files.add("sub.asm", "in sub\n");
  ASSERT_TRUE(scan.run("main.asm", false).ok);
  EXPECT_EQ(scan.producer("M").Code.Lines(), (Lines{"\\module:M", ".INS sub.asm"}));
}

TEST(ZedeFilter, IncludeCyclesAreReadOnceOnEachPath) {
  Scan scan;
  // a reads b, where the includes of a and b are both passed over because both are being read.
  // Back in a, its include of itself is passed over too, so the order is a1, b1, b2, a2, a3.
  scan.files.add("a.asm", "\\module:M\na1\n.INS b.asm\na2\n.INS a.asm\na3\n");
  scan.files.add("b.asm", "b1\n.INS a.asm\n.INS b.asm\nb2\n");
  ASSERT_TRUE(scan.run("a.asm").ok);
  EXPECT_EQ(scan.producer("M").Code.Lines(),
            (Lines{"\\module:M", "a1", ".INS b.asm", "b1", ".INS a.asm", ".INS b.asm", "b2", "a2",
                   ".INS a.asm", "a3"}));
  // The same file included twice in a row, without a cycle, is read twice.
  Scan twice;
  // s.asm leaves the set of files being read when its end is reached, so the second include is no
  // cycle.
  twice.files.add("main.asm", "\\module:M\n.INS s.asm\n.INS s.asm\n");
  twice.files.add("s.asm", "s\n");
  ASSERT_TRUE(twice.run().ok);
  EXPECT_EQ(twice.producer("M").Code.Lines(), (Lines{"\\module:M", ".INS s.asm", "s", ".INS s.asm", "s"}));
}

TEST(ZedeFilter, AnUnreadableFileStopsTheRunAndKeepsWhatWasRead) {
  Scan scan;
  scan.files.add("main.asm", "\\module:M\nbefore\n.INS locked.asm\nafter\n");
  scan.files.addUnreadable("locked.asm");
  FilterResult result = scan.run();
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("locked.asm"), std::string::npos) << result.error;
  EXPECT_EQ(scan.producer("M").Code.Lines(), (Lines{"\\module:M", "before", ".INS locked.asm"}));

  // The starting file is read without a lookup, so a missing one is an error, unlike a missing
  // include. The same filter accepts another run after a failure.
  FilterResult missing = scan.run("nowhere.asm");
  EXPECT_FALSE(missing.ok);
  EXPECT_NE(missing.error.find("nowhere.asm"), std::string::npos);
}

// The filter over files on the disk.
struct DiskScan {
  HelpTree tree;
  DiskSourceFiles files;
  TemplateLocator templates{"", [](const std::string&) {}};
  TZedeFilter filter{tree, templates, files};
};

TEST(ZedeFilter, ReadsFilesFromDisk) {
  // Windows-style line ends and a last line without one; the disk reader
  // and its include lookup beside the including file.
  test::ScratchDir dir;
  dir.write("src/main.asm", "\\module:M\r\n.INS part.asm\r\nlast");
  dir.write("src/part.asm", "part\r\n");
  DiskScan scan;
  ASSERT_TRUE(scan.filter.ProcessFile(dir.file("src/main.asm"), true).ok);
  EXPECT_EQ(findNode(scan.tree, "M")->Data->Code.Lines(), (Lines{"\\module:M", ".INS part.asm", "part", "last"}));
}

#ifndef _WIN32
// Left out on Windows, where exact.asi and EXACT.ASI would normally be one file.
TEST(ZedeFilter, IncludesOnDiskAreFoundRegardlessOfLetterCase) {
  test::ScratchDir dir;
  dir.write("src/main.asm",
            "\\module:M\n"
            ".INS SUB.ASI\n"       // sub.asi beside
            ".INS Lib\\Part.Asi\n" // lib/part.asi beside, both parts in another case
            ".INS exact.asi\n"     // exact.asi and EXACT.ASI both exist: the exact one
            ".INS NONE.ASI\n");
  dir.write("src/sub.asi", "in sub\n");
  dir.write("src/lib/part.asi", "in part\n");
  dir.write("src/exact.asi", "exact\n");
  dir.write("src/EXACT.ASI", "other case\n");
  DiskScan scan;
  ASSERT_TRUE(scan.filter.ProcessFile(dir.file("src/main.asm"), true).ok);
  // The Code lines keep the spelling of the source, not that of the file found. "exact" proves
  // that the exact name won, and NONE.ASI adds no text and no error.
  EXPECT_EQ(findNode(scan.tree, "M")->Data->Code.Lines(),
            (Lines{"\\module:M", ".INS SUB.ASI", "in sub", ".INS Lib\\Part.Asi", "in part", ".INS exact.asi", "exact",
                   ".INS NONE.ASI"}));
}
#endif

}  // namespace
}  // namespace wrenhelp
