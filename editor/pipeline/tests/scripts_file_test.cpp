/*
 * Checks the build scripts: their text form, the list that holds them with its current script, and
 * the editing of their steps. readScripts turns sections into BuildScript objects, writeScripts
 * puts them back under a comment header, and loadScripts and saveScripts do the same through a
 * file. An empty line ends a section, a rule several tests depend on, so the sample texts here
 * close their sections with one. The list and the step tests also pin down that the last script
 * and the last step cannot be removed.
 */
#include "scripts_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>

#include "text_file.h"

namespace zede::wren {
namespace {

// The blank after "Convert 1" belongs to the step's text and must come back on writing.
const char kTwoScripts[] =
    "[Serial]\n"
    "Convert 3 32\n"
    "Download SERIAL COM1 9600 8 n 1\n"
    "\n"
    "[File]\n"
    "Convert 1 \n"
    "Download FILE $(srcpath)\\$(srcfile).bin\n"
    "Extern $(wrenpath)\\exe\\show.exe $(datafile)\n"
    "\n";

// Drops the lines starting with #, so written scripts can be compared with a source text that has
// no header. forEachLine strips the LF, so it is put back here.
std::string withoutComments(const std::string& text) {
  std::string rest;
  forEachLine(text, [&](std::string_view line) {
    if (line.empty() || line[0] != '#') rest.append(line).append("\n");
  });
  return rest;
}

// Steps through the list from its start; index must be below the size, which the tests assert
// beforehand.
const BuildScript& at(const ScriptList::Scripts& scripts, size_t index) { return *std::next(scripts.begin(), index); }

TEST(ScriptsFile, TwoSectionsReadBackAndAreWrittenAsTheyWere) {
  ScriptList::Scripts scripts = readScripts(kTwoScripts);
  ASSERT_EQ(2u, scripts.size());
  EXPECT_STREQ("Serial", at(scripts, 0).name());
  ASSERT_EQ(2, at(scripts, 0).stepCount());
  EXPECT_EQ(static_cast<int>(StepKind::Download), at(scripts, 0).steps()[1].kind);
  EXPECT_STREQ("SERIAL COM1 9600 8 n 1", at(scripts, 0).steps()[1].text);
  ASSERT_EQ(3, at(scripts, 1).stepCount());
  EXPECT_STREQ("1 ", at(scripts, 1).steps()[0].text);
  EXPECT_EQ(static_cast<int>(StepKind::Extern), at(scripts, 1).steps()[2].kind);

  std::string written = writeScripts(scripts);
  // rfind with position 0 looks only at the start of the string, so 0 means that the text begins
  // with this header.
  EXPECT_EQ(0u, written.rfind("# Wren script file\n#\n#", 0));
  EXPECT_EQ(kTwoScripts, withoutComments(written));
}

// Without an empty line, [File] is read as a step line of Serial with an unknown first word and
// dropped. Serial so collects both Convert and Download, and only the empty line after them lets
// [Last] open a new section.
TEST(ScriptsFile, ASectionWithoutEmptyLineSwallowsTheNextHeader) {
  ScriptList::Scripts scripts = readScripts(
      "[Serial]\nConvert 3 32\n[File]\nDownload FILE x.bin\n\n[Last]\nLaunch go.exe\n\n");
  ASSERT_EQ(2u, scripts.size());
  EXPECT_STREQ("Serial", at(scripts, 0).name());
  EXPECT_EQ(2, at(scripts, 0).stepCount());
  EXPECT_STREQ("Last", at(scripts, 1).name());
}

// First words match in any case, after leading blanks, and may be followed by a tab. Frobnicate is
// unknown and dropped, and a line of blanks adds no step but does not end the section either. The
// empty line does, so the last Convert is lost and three steps remain.
TEST(ScriptsFile, StepLinesAreReadByTheirFirstWord) {
  ScriptList::Scripts scripts = readScripts(
      "text before any section\n"
      "[Mixed]\r\n"
      "download FILE c:\\out.bin\r\n"
      "Frobnicate 1 2\n"
      "   \n"
      "\tLAUNCH\n"
      "Convert\t5 1+32\n"
      "\n"
      "Convert 9 lost outside a section\n");
  ASSERT_EQ(1u, scripts.size());
  const BuildScript& script = at(scripts, 0);
  ASSERT_EQ(3, script.stepCount());
  EXPECT_EQ(static_cast<int>(StepKind::Download), script.steps()[0].kind);
  EXPECT_STREQ("FILE c:\\out.bin", script.steps()[0].text);
  EXPECT_EQ(static_cast<int>(StepKind::Launch), script.steps()[1].kind);
  EXPECT_STREQ("", script.steps()[1].text);
  EXPECT_STREQ("5 1+32", script.steps()[2].text);
}

TEST(ScriptsFile, OverlongNamesAndTextsAreCut) {
  std::string longName(100, 'n');
  std::string longText(400, 't');
  ScriptList::Scripts scripts = readScripts("[" + longName + "]\nExtern " + longText + "\n\n");
  ASSERT_EQ(1u, scripts.size());
  EXPECT_EQ(longName.substr(0, 63), at(scripts, 0).name());
  EXPECT_EQ(longText.substr(0, 255), at(scripts, 0).steps()[0].text);
}

// With A, B and C, position 0 is C and 2 is A; the same count is used in both directions.
TEST(ScriptList, CurrentScriptIsCountedFromTheLast) {
  ScriptList list;
  list.replace(readScripts("[A]\nConvert 1 \n\n[B]\nConvert 1 \n\n[C]\nConvert 1 \n\n"));
  list.selectPositionFromLast(0);
  EXPECT_STREQ("C", list.current()->name());
  list.selectPositionFromLast(2);
  EXPECT_STREQ("A", list.current()->name());
  EXPECT_EQ(2, list.currentPositionFromLast());
  list.selectPositionFromLast(1);
  EXPECT_EQ(1, list.currentPositionFromLast());
  list.selectPositionFromLast(7);  // beyond the list: the first script
  EXPECT_STREQ("A", list.current()->name());
}

TEST(ScriptList, NewAndDeletedScripts) {
  ScriptList list;
  list.replace(readScripts("[Only]\nConvert 3 32\n\n"));
  EXPECT_FALSE(list.removeScript(list.current()));

  BuildScript& added = list.addNewScript();
  EXPECT_STREQ("Untitled", added.name());
  ASSERT_EQ(1, added.stepCount());
  EXPECT_EQ(static_cast<int>(StepKind::Convert), added.steps()[0].kind);
  EXPECT_STREQ("1 ", added.steps()[0].text);
  EXPECT_EQ(&added, list.current());

  // The first script goes while the added one is current, so the selection must stay with
  // Untitled.
  EXPECT_TRUE(list.removeScript(&list.scripts().front()));
  EXPECT_EQ(1u, list.scripts().size());
  EXPECT_STREQ("Untitled", list.current()->name());
}

TEST(BuildScript, StepsMoveAndTheLastOneStays) {
  BuildScript script("S");
  script.appendStep(newStep(StepKind::Convert));
  EXPECT_FALSE(script.removeStep(0));
  script.appendStep(newStep(StepKind::Download));
  script.appendStep(newStep(StepKind::Extern));
  EXPECT_STREQ("SERIAL COM1 9600 8 n 1", script.steps()[1].text);
  EXPECT_STREQ("$(wrenpath)\\exe\\exefile.exe parameters", script.steps()[2].text);

  EXPECT_FALSE(script.moveStepUp(0));
  EXPECT_FALSE(script.moveStepDown(2));
  // The order goes from Convert, Download, Extern to Convert, Extern, Download, then with the next
  // move to Extern, Convert, Download. Removing step 1 leaves Extern and Download.
  EXPECT_TRUE(script.moveStepUp(2));
  EXPECT_EQ(static_cast<int>(StepKind::Extern), script.steps()[1].kind);
  EXPECT_TRUE(script.moveStepDown(0));
  EXPECT_EQ(static_cast<int>(StepKind::Convert), script.steps()[1].kind);

  EXPECT_TRUE(script.removeStep(1));
  ASSERT_EQ(2, script.stepCount());
  EXPECT_EQ(static_cast<int>(StepKind::Download), script.steps()[1].kind);
}

TEST(ScriptsFile, LoadAndSave) {
  std::string path = testing::TempDir() + "wren_scripts_test.ini";
  std::remove(path.c_str());
  ScriptList list;
  list.replace(readScripts("[Kept]\nConvert 1 \n\n"));
  // A missing file is reported and leaves the list as it was, so the caller keeps its scripts.
  EXPECT_FALSE(loadScripts(path, list));
  EXPECT_STREQ("Kept", list.current()->name());

  list.replace(readScripts(kTwoScripts));
  ASSERT_TRUE(saveScripts(path, list));
  ScriptList reloaded;
  ASSERT_TRUE(loadScripts(path, reloaded));
  EXPECT_EQ(writeScripts(list.scripts()), writeScripts(reloaded.scripts()));
  EXPECT_FALSE(saveScripts(testing::TempDir() + "no such folder/scripts.ini", list));
  std::remove(path.c_str());
}

// The outcome and the text are collected first and checked last, so that the permissions are
// restored and the file is removed whatever the save did. Windows would not delete it while it is
// read-only.
TEST(ScriptsFile, AReadOnlyScriptsFileIsKept) {
  namespace fs = std::filesystem;
  const std::string path = testing::TempDir() + "read-only scripts.ini";
  ASSERT_TRUE(writeTextFile(path, kTwoScripts));
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  ScriptList list;
  list.replace(readScripts("[Other]\nConvert 1\n\n"));
  const bool saved = saveScripts(path, list);
  std::string text;
  readTextFile(path, text);
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  std::remove(path.c_str());
  EXPECT_FALSE(saved);
  EXPECT_EQ(kTwoScripts, text);
}

TEST(ScriptsFile, TheShippedScriptsReadWhole) {
  std::string text;
  ASSERT_TRUE(readTextFile(WREN_DATA_DIR "/scripts.ini", text));
  ScriptList::Scripts scripts = readScripts(text);
  ASSERT_EQ(4u, scripts.size());
  for (const BuildScript& script : scripts) {
    ASSERT_EQ(2, script.stepCount()) << script.name();
    EXPECT_EQ(static_cast<int>(StepKind::Convert), script.steps()[0].kind);
    EXPECT_EQ(static_cast<int>(StepKind::Download), script.steps()[1].kind);
  }
  // Intel Hex, S-records, the simulator (of Intel Hex) and binary, by their
  // target format ids.
  EXPECT_EQ('3', at(scripts, 0).steps()[0].text[0]);
  EXPECT_EQ('5', at(scripts, 1).steps()[0].text[0]);
  EXPECT_EQ(0, std::string(at(scripts, 1).steps()[1].text).rfind("SERIAL ", 0));
  EXPECT_STREQ("Simulate", at(scripts, 2).name());
  EXPECT_EQ('3', at(scripts, 2).steps()[0].text[0]);
  EXPECT_EQ(0, std::string(at(scripts, 2).steps()[1].text).rfind("SIM HC11 ", 0));
  EXPECT_EQ('1', at(scripts, 3).steps()[0].text[0]);
  // Comments are compared too, so the shipped file must carry exactly the header that writeScripts
  // produces.
  EXPECT_EQ(text, writeScripts(scripts));
}

}  // namespace
}  // namespace zede::wren
