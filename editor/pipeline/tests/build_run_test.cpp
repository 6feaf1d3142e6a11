// The build run over stand-ins for the progress dialog, the plug-ins and
// the assembler: phases, copying into the work directory, the script's
// steps, each failure message, cancellation, and the work directory that
// only the build's own files leave.
#include "build_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "fixed_text.h"
#include "handler_windows.h"
#include "language_registry.h"
#include "module_build.h"
#include "module_file.h"
#include "open_documents.h"
#include "text_file.h"
#include "work_directory.h"

namespace zede::wren {
namespace {

namespace fs = std::filesystem;

// Keeps everything the build reports, so a test can check it afterwards, and answers its questions
// from cancel and answer. Those two may be changed while a build runs. Detail lines are stored by
// index, which must be 0 or 1.
class RecordingProgress : public BuildProgress {
 public:
  void setPhase(const char* text) override { phases.push_back(text); }
  void setDetail(int line, const std::string& text) override { details[line] = text; }
  void setRange(int steps) override { range = steps; }
  void advance() override { ++position; }
  bool cancelled() override { return cancel; }
  bool confirmDownload() override {
    ++questions;
    return answer;
  }

  std::vector<std::string> phases;
  std::string details[2];
  int range = 0, position = 0, questions = 0;
  bool cancel = false, answer = true;
};

// Holds one block of bytes the way a loaded output would be held: load fills it, convert wraps it
// in "converted(...)" and download copies it. Each call is recorded before it is accepted or
// refused, so refused ones show up in calls as well. release only lowers loaded and leaves the
// rest for the test to inspect.
class RecordingPlugins : public BuildPlugins {
 public:
  bool load(const std::string& bytes, int32_t format) override {
    block = bytes;
    blockFormat = format;
    loaded = true;
    return true;
  }
  bool convert(int32_t target, const char* settings) override {
    calls.push_back("convert " + std::to_string(target) + " " + settings);
    if (target != 1) return false;  // the only format this stand-in writes
    block = "converted(" + block + ")";
    blockFormat = target;
    return true;
  }
  bool download(const char* identifier, const char* settings) override {
    calls.push_back(std::string("download ") + identifier + " " + settings);
    std::string name = identifier;
    // The cast to unsigned char is needed because toupper is undefined for negative values.
    // Upper-casing lets a step written with "file" reach this downloader.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (name != "FILE") return false;  // the only downloader of this stand-in
    downloaded = block;
    return true;
  }
  std::string payload() const override { return block; }
  void release() override { loaded = false; }

  std::string block, downloaded;
  int32_t blockFormat = 0;
  bool loaded = false;
  std::vector<std::string> calls;
};

// Stands in for tarn: sees the work directory as the build left it, writes
// the capture and the object file, or runs until cancelled.
class StandInAssembler : public ProcessRunner {
 public:
  int runCaptured(const std::string& commandLine, const char* environment, std::string* capturePath) override {
    commandLines.push_back(commandLine);
    // A run without a capture path is only recorded; seen, onRun and result belong to the
    // assembler run alone.
    if (!capturePath) return 0;  // an Extern step
    for (const fs::directory_entry& entry : fs::directory_iterator(workPath))
      seen.push_back(entry.path().filename().string());
    // Called after the directory has been listed and before result is looked at. A hook can
    // therefore read the copies, put something in the way of later steps, or raise the cancel flag
    // while a failure code is still returned.
    if (onRun) onRun();
    if (result) return result;
    *capturePath = workPath + kPathSeparator + kCaptureFileName;
    writeTextFile(*capturePath, output);
    // The name must match OBJECTNAME of the module set up in the fixture. Empty objectBytes means
    // that the assembler ran but left no object file.
    if (!objectBytes.empty()) writeTextFile(workPath + kPathSeparator + "MAIN.MUF", objectBytes);
    return 0;
  }
  int runDetached(const std::string& commandLine, const char*) override {
    detached.push_back(commandLine);
    return 0;
  }

  std::string workPath, output, objectBytes = "MUF-BYTES";
  int result = 0;
  std::function<void()> onRun;
  std::vector<std::string> commandLines, detached, seen;
};

class BuildRun : public testing::Test {
 public:  // the failure table arranges its cases through the fixture
  void SetUp() override {
    // Named after the running test, so tests do not share files; what an earlier run left there is
    // removed first.
    root = testing::TempDir() + "wren_build_run_" + testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(root);
    source = root + kPathSeparator + "src";
    fs::create_directories(source);
    work = std::make_unique<WorkDirectory>(root + kPathSeparator + "work");
    assembler.workPath = work->path();
    // There is no SIMPLE line, so readModules makes this a simple module and its CMDLINE is what
    // runs. For main.asm, $(srcfile) is "main" and $(srcext) is "asm", which gives "tarn
    // main.asm".
    tables.of("LangAsm") = readModules(
        "[ZEDE]\nCMDLINE=tarn $(srcfile).$(srcext)\nOBJECTNAME=MAIN.MUF\nOBJECTFORMAT=8\nERR=E$f $l:$c $m\n");
    request.wrenPath = "C:\\Wren";
    request.script = &script;
  }
  void TearDown() override {
    for (Document* document : documents.all()) documents.close(document);
  }

  std::string sourceFile(const std::string& name, const char* text) {
    std::string path = source + kPathSeparator + name;
    EXPECT_TRUE(writeTextFile(path, text));
    return path;
  }
  // Writes defs.asm along with the main file. The default text includes it as "defs", without its
  // extension, so a test that finds defs.asm among the copies also shows that the extension was
  // tried.
  Document& openMain(const char* text = " .ins defs\n nop\n") {
    sourceFile("defs.asm", "x equ 1\n");
    Document* main = documents.open(sourceFile("main.asm", text));
    EXPECT_NE(nullptr, main);
    return *main;
  }
  BuildOutcome build(Document& document, bool download) {
    request.document = &document;
    request.download = download;
    BuildEnvironment environment{assembler, plugins, documents, progress, modules, *work};
    // A test may build several times, so messages and touched documents of the build before must
    // not remain.
    result = BuildResult{};
    BuildOutcome outcome = runBuild(request, environment, result);
    message = resultText(outcome, result);
    return outcome;
  }

  std::string root, source, message;
  std::unique_ptr<WorkDirectory> work;
  RecordingProgress progress;
  RecordingPlugins plugins;
  StandInAssembler assembler;
  ModuleTables tables;
  ModuleBuild modules{tables};
  NoHandlerWindows windows;
  LanguageRegistry languages{{modules, windows}};
  OpenDocuments documents{languages};
  BuildScript script{"Test"};
  BuildRequest request;
  BuildResult result;
};

TEST_F(BuildRun, AssembleCopiesTheSourceAndItsIncludeAndStopsBeforeTheScript) {
  // The step is there to be left alone: without download the script is not run, which the empty
  // list of plug-in calls confirms below.
  script.appendStep(makeStep(StepKind::Convert, "1"));
  EXPECT_EQ(BuildOutcome::Success, build(openMain(), false));
  EXPECT_EQ("Assembly successful", message);
  EXPECT_TRUE(result.success);
  EXPECT_EQ((std::vector<std::string>{"tarn main.asm"}), assembler.commandLines);
  // A directory is listed in no particular order, so the names are sorted before they are
  // compared.
  std::sort(assembler.seen.begin(), assembler.seen.end());
  EXPECT_EQ((std::vector<std::string>{"_wrenbuild.own", "defs.asm", "main.asm"}), assembler.seen);
  EXPECT_EQ((std::vector<std::string>{"Analysing input files", "Grouping input files", "Building", "Waiting for user"}),
            progress.phases);
  EXPECT_EQ(5, progress.range);
  // Position and range must agree, or the progress bar would stop short of its end or run past it.
  EXPECT_EQ(5, progress.position);
  EXPECT_TRUE(plugins.calls.empty());
  work->clear();
  EXPECT_FALSE(fs::exists(work->path()));
}

// An include open in the editor's documents is built as the editor holds
// it, unsaved changes and all, and loses the markers of the last build.
TEST_F(BuildRun, AnIncludeOpenInTheDocumentsIsCopiedFromTheEditor) {
  Document& main = openMain(" .ins defs.asm\n nop\n");
  Document* defs = documents.open(source + kPathSeparator + "defs.asm");
  ASSERT_NE(nullptr, defs);
  TextCursor start = defs->cursorAt(0);
  // Changes only the document in the editor and is not saved, so the text on disk and the text to
  // be built now differ.
  defs->insertText(start, "y equ 2\n");
  defs->insertErrorMarker(1, 1, "Old");
  std::string copied;
  // Read while the assembler runs, so the comparison is with what the compiler would have seen.
  assembler.onRun = [&] { readTextFile(work->path() + kPathSeparator + "defs.asm", copied); };
  EXPECT_EQ(BuildOutcome::Success, build(main, false));
  // Saved as the editor saves, with its own line ends.
  EXPECT_EQ(0u, copied.find("y equ 2")) << copied;
  EXPECT_NE(std::string::npos, copied.find("x equ 1")) << copied;
  for (int32_t line = 0; line < defs->lineCount(); ++line)
    EXPECT_NE(kLineError, defs->line(line).type) << defs->lineText(line);
  // Building from the editor's text must not save it: the source file still has its single old
  // line.
  std::string onDisk;
  ASSERT_TRUE(readTextFile(source + kPathSeparator + "defs.asm", onDisk));
  EXPECT_EQ("x equ 1\n", onDisk);
}

// Follows the output through all four kinds of step. MAIN.MUF is loaded as "MUF-BYTES", the first
// step turns it into "converted(MUF-BYTES)", and that converted text is what the later programs
// find in dummy.dat. Extern goes through runCaptured and Launch through runDetached, so the two
// end up in different lists.
TEST_F(BuildRun, DownloadRunsEveryStepOnTheOutput) {
  script.appendStep(makeStep(StepKind::Convert, "1 $(srcfile).$(outext)"));
  script.appendStep(makeStep(StepKind::Download, "file $(srcpath)\\out.hex"));
  script.appendStep(makeStep(StepKind::Extern, "prog.exe $(datafile)"));
  script.appendStep(makeStep(StepKind::Launch, "view $(datafile)"));
  request.autoOutput = false;
  EXPECT_EQ(BuildOutcome::Success, build(openMain(), true));
  EXPECT_EQ(1, progress.questions);
  // The name comes from the source and the extension from the object file: main.asm and MAIN.MUF
  // give "main.MUF".
  EXPECT_EQ("convert 1 main.MUF", plugins.calls[0]);
  EXPECT_EQ("download file " + source + "\\out.hex", plugins.calls[1]);
  std::string dataFile = work->path() + kPathSeparator + "dummy.dat";
  EXPECT_EQ("prog.exe " + dataFile, assembler.commandLines.back());
  EXPECT_EQ((std::vector<std::string>{"view " + dataFile}), assembler.detached);
  std::string data;
  ASSERT_TRUE(readTextFile(dataFile, data));
  EXPECT_EQ("converted(MUF-BYTES)", data);
  EXPECT_EQ(4 + 6, progress.range);
  EXPECT_EQ(4 + 6, progress.position);
  EXPECT_FALSE(plugins.loaded);
}

// A step is kept in 255 characters and expanded into 1,023; one that does
// not fit then is not run with a cut path but fails by its name.
TEST_F(BuildRun, StepTextsAreExpandedInto1023Characters) {
  // Long enough that one use already exceeds the 255 characters of a stored step: "file " with 5,
  // the path with 245 and "\prog.bin" with 9 make 259.
  request.wrenPath = std::string(245, 'w');
  const std::string dataFile = work->path() + kPathSeparator + "dummy.dat";
  // Twelve, or as many as the temporary folder's length lets fit.
  const size_t copies = std::min<size_t>(12, (1023 - 8) / (dataFile.size() + 1));
  std::string twelve = "prog.exe";
  std::string expected = "prog.exe";
  for (size_t i = 0; i < copies; ++i) {
    twelve += " $(datafile)";
    expected += " " + dataFile;
  }
  // Guards the test itself: with a shorter command the larger buffer would not be put to use.
  ASSERT_GT(expected.size(), 255u);
  script.appendStep(makeStep(StepKind::Download, "file $(wrenpath)\\prog.bin"));
  script.appendStep(makeStep(StepKind::Extern, twelve));
  EXPECT_EQ(BuildOutcome::Success, build(openMain(), true));
  EXPECT_EQ("download file " + request.wrenPath + "\\prog.bin", plugins.calls.at(0));
  EXPECT_EQ(expected, assembler.commandLines.back());
  work->clear();

  // The first text overflows at once, since five paths of 245 characters make 1,225. The second
  // has 1,004 characters while $(datafile) still stands in it and passes the limit only when that
  // is replaced, because the data file's path is longer than 30 characters. So both rounds of
  // replacement are covered.
  struct Case {
    StepKind kind;
    const char* text;
    const char* named;
  } cases[] = {
      {StepKind::Download, "file $(wrenpath)\\$(wrenpath)\\$(wrenpath)\\$(wrenpath)\\$(wrenpath)",
       "Download file $(wrenpath)\\$(wrenpath)\\$(wrenpath)\\$(wrenpath)\\$(wrenpath)"},
      {StepKind::Extern, "$(wrenpath)\\prog.exe $(datafile) $(wrenpath) $(wrenpath) $(wrenpath)",
       "Extern $(wrenpath)\\prog.exe $(datafile) $(wrenpath) $(wrenpath) $(wrenpath)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    // The request points at this member, so assigning a new script to it is enough for the next
    // build to use it.
    script = BuildScript("Test");
    script.appendStep(makeStep(c.kind, c.text));
    plugins.calls.clear();
    assembler = StandInAssembler{};
    assembler.workPath = work->path();
    EXPECT_EQ(BuildOutcome::Failure, build(openMain(), true));
    EXPECT_EQ(std::string("The step \"") + c.named +
                  "\" is longer than 1023 characters once its path variables are replaced",
              message);
    // Nothing may reach a plug-in or a program with a cut path, so the failure has to come before
    // the step is carried out.
    EXPECT_TRUE(plugins.calls.empty());
    EXPECT_EQ(1u, assembler.commandLines.size());  // the assembler's only
    work->clear();
  }
}

TEST_F(BuildRun, ErrorsBecomeMarkersInTheMainFileAndTheIncludedOne) {
  // The marker goes before the line of the reported number, counted from 0.
  assembler.output = "main.asm 1:1 Bad mnemonic\ndefs.asm 0:3 Undefined\n";
  Document& main = openMain();
  EXPECT_EQ(BuildOutcome::Failure, build(main, true));
  EXPECT_EQ("Errors were found in the source, updating files", message);
  EXPECT_EQ("\\error:1|Bad mnemonic", main.lineText(1));
  EXPECT_EQ(" nop", main.lineText(2));
  // Only the included document is listed as touched; the main one has a marker too but is not
  // counted here.
  ASSERT_EQ(1u, result.touched.size());
  EXPECT_EQ("\\error:3|Undefined", result.touched[0]->lineText(0));
  EXPECT_EQ("x equ 1", result.touched[0]->lineText(1));
}

// Every message is kept as reported: one of a file that cannot be opened
// is shown in the result, one past the end of its file says so, and a
// warning of a build that succeeds is marked and kept too.
TEST_F(BuildRun, EveryReportedMessageIsShownSomewhere) {
  // The first letter of a pattern gives the kind of message, E for an error and W for a warning,
  // and the rest is matched against the output. Two ERR lines are needed to have both kinds, as
  // each adds a pattern.
  tables.of("LangAsm") = readModules(
      "[ZEDE]\nCMDLINE=tarn $(srcfile).$(srcext)\nOBJECTNAME=MAIN.MUF\nOBJECTFORMAT=8\n"
      "ERR=E$f $l:$c $m\nERR=WWarning: $f $l:$c $m\n");
  const std::string in = source + kPathSeparator;
  assembler.output =
      "main.asm 1:1 Bad mnemonic\n"
      "gone.asm 4:2 Undefined\n"
      "main.asm 40:5 Past the end\n"
      "Warning: main.asm 2:3 Unused\n";
  Document& main = openMain();
  EXPECT_EQ(BuildOutcome::Failure, build(main, false));
  std::vector<std::string> lines;
  for (const ReportedMessage& reported : result.reported) lines.push_back(reportedLine(reported));
  EXPECT_EQ((std::vector<std::string>{
                in + "main.asm(1,1): Bad mnemonic",
                in + "gone.asm(4,2): Undefined (the file could not be opened)",
                in + "main.asm(40,5): Past the end (the line lies beyond the end of the file)",
                in + "main.asm(2,3): warning: Unused",
            }),
            lines);
  // The box repeats only the message that could not be marked in a document; the others can be
  // seen in the text they belong to.
  EXPECT_EQ(std::string(kErrorsFound) + "\n" + in + "gone.asm(4,2): Undefined (the file could not be opened)",
            resultBoxText(BuildOutcome::Failure, result));
  // The marker past the end sits above the last line (the warning for line
  // 2 follows it there) and says where it belongs.
  EXPECT_EQ("\\error:5|(line 40 lies beyond the end of the file) Past the end", main.lineText(main.lineCount() - 3));
  work->clear();

  // A fresh assembler that reports a single warning. The build then succeeds and the box shows
  // just the success text, yet the warning is still kept in reported and marked in the document.
  assembler = StandInAssembler{};
  assembler.workPath = work->path();
  assembler.output = "Warning: main.asm 1:2 Unused\n";
  EXPECT_EQ(BuildOutcome::Success, build(main, false));
  ASSERT_EQ(1u, result.reported.size());
  EXPECT_EQ(in + "main.asm(1,2): warning: Unused", reportedLine(result.reported[0]));
  EXPECT_EQ("\\error:2|Unused", main.lineText(1));
  EXPECT_EQ("Assembly successful", resultBoxText(BuildOutcome::Success, result));
}

TEST_F(BuildRun, EachFailureHasItsMessage) {
  struct Case {
    const char* what;
    StepKind kind;
    const char* step;
    std::function<void(BuildRun&)> arrange;
    const char* message;
  } cases[] = {
      {"no output", StepKind::Convert, "1", [](BuildRun& t) { t.assembler.objectBytes.clear(); },
       "Could not open assembler output"},
      {"no converter", StepKind::Convert, "77", nullptr, "Could not convert data"},
      {"no downloader", StepKind::Download, "NOSUCH x", nullptr, "Could not download data"},
      {"dummy.dat unwritable", StepKind::Extern, "prog $(datafile)",
       [](BuildRun& t) {
         // A directory with the name of the data file keeps that file from being created. It is
         // made while the assembler runs, when the work directory has been set up but no step has
         // started.
         t.assembler.onRun = [&t] { fs::create_directories(t.work->path() + kPathSeparator + "dummy.dat"); };
       },
       "Could not open temporary file"},
      {"assembler not started", StepKind::Convert, "1", [](BuildRun& t) { t.assembler.result = kRunStartFailed; },
       "Could not execute assembler"},
      {"question declined", StepKind::Convert, "1",
       [](BuildRun& t) {
         t.request.autoOutput = false;
         t.progress.answer = false;
       },
       "Download cancelled by user"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    script = BuildScript("Test");
    script.appendStep(makeStep(c.kind, c.step));
    assembler = StandInAssembler{};
    assembler.workPath = work->path();
    // Must follow the reset of the assembler, which would wipe out what a case arranges on it.
    if (c.arrange) c.arrange(*this);
    EXPECT_EQ(BuildOutcome::Failure, build(openMain(), true));
    EXPECT_EQ(c.message, message);
    EXPECT_FALSE(plugins.loaded);
    work->clear();
    // Takes away whatever a case put into the work directory, so that the next one begins without
    // it.
    fs::remove_all(work->path());
    request.autoOutput = true;
    progress.answer = true;
  }
}

TEST_F(BuildRun, CancelWhileTheAssemblerRunsEndsWithoutAMessage) {
  // The flag goes up only once the assembler is running, so the build gets that far. The runner's
  // code must then be reported as a cancelled build and not as an assembler that could not be
  // executed.
  assembler.onRun = [this] { progress.cancel = true; };
  assembler.result = kRunCancelled;
  EXPECT_EQ(BuildOutcome::Cancelled, build(openMain(), true));
  EXPECT_EQ("Assembly canceled", message);
  EXPECT_FALSE(result.success);
}

TEST_F(BuildRun, AWorkPathHoldingTheUsersFilesIsRefusedAndKept) {
  // The directory exists before the build and has no claim file, so it cannot be taken for the
  // remains of an earlier build.
  fs::create_directories(work->path());
  std::string mine = work->path() + kPathSeparator + "thesis.txt";
  writeTextFile(mine, "my work\n");
  EXPECT_EQ(BuildOutcome::Failure, build(openMain(), false));
  EXPECT_NE(std::string::npos, message.find("already exists")) << message;
  EXPECT_TRUE(assembler.commandLines.empty());
  // Clearing after the refusal must leave the directory alone too, since this build never took it
  // over.
  work->clear();
  std::string kept;
  ASSERT_TRUE(readTextFile(mine, kept));
  EXPECT_EQ("my work\n", kept);
}

// Such an include would be looked for beside the copies, where the
// compiler reads another file ("../up.asm" from the work directory is one
// in root) or none; the build names it and stops before the compiler runs.
// A build killed before it could clear its work directory leaves its claim
// file there; the next build clears what it left and runs. A build that is
// still running holds the claim, so its directory is refused, not cleared.
TEST_F(BuildRun, AWorkDirectoryOfAnEarlierBuildIsClearedAndOneInUseRefused) {
  {
    WorkDirectory killed(work->path());
    std::string reason;
    ASSERT_TRUE(killed.create(reason)) << reason;
    writeTextFile(work->path() + kPathSeparator + "_execout.txt", "half\n");
    writeTextFile(work->path() + kPathSeparator + "MAIN.MUF", "old object");
    fs::create_directories(work->path() + kPathSeparator + "made by a step");
  }  // the claim goes with the process; the files stay
  ASSERT_TRUE(fs::exists(work->path() + kPathSeparator + "MAIN.MUF"));
  // The assembler writes no object now, so a MAIN.MUF in the listing could only be the old one.
  // The build still succeeds, because without download its output is not needed.
  assembler.objectBytes.clear();
  EXPECT_EQ(BuildOutcome::Success, build(openMain(), false));
  std::sort(assembler.seen.begin(), assembler.seen.end());
  EXPECT_EQ((std::vector<std::string>{"_wrenbuild.own", "defs.asm", "main.asm"}), assembler.seen);
  work->clear();
  EXPECT_FALSE(fs::exists(work->path()));

  WorkDirectory running(work->path());
  std::string reason;
  ASSERT_TRUE(running.create(reason)) << reason;
  writeTextFile(work->path() + kPathSeparator + "main.asm", "theirs\n");
  // A second object on the same path plays the other build. Its extra text is the advice that ends
  // the refusal, on a line of its own.
  WorkDirectory console(work->path(), "Choose another work directory with --work.");
  EXPECT_FALSE(console.create(reason));
  EXPECT_EQ("The work directory " + work->path() + " is in use by another build.\n"
            "Choose another work directory with --work.",
            reason);
  // The refused object does not hold the claim, so its clear must not remove the files of the
  // build that does.
  console.clear();
  std::string kept;
  EXPECT_TRUE(readTextFile(work->path() + kPathSeparator + "main.asm", kept));
  EXPECT_EQ("theirs\n", kept);
  running.clear();
}

TEST_F(BuildRun, AnIncludeOutsideTheSourceFolderStopsTheBuild) {
  sourceFile("up.asm", "up\n");
  // This is the file "../up.asm" would reach from the work directory. It exists, so a build that
  // let the include through would quietly read the wrong text instead of failing.
  writeTextFile(root + kPathSeparator + "up.asm", "another file\n");
  fs::create_directories(source + kPathSeparator + "sub");
  sourceFile("sub" + std::string(1, kPathSeparator) + "in.asm", "in\n");
  // Both separators are tried on every platform, with a parent folder and with a subfolder. Each
  // name has a real file in or below the source folder, so it is refused for where it points and
  // not for being absent.
  for (const char* include : {"../up.asm", "..\\up.asm", "sub/in.asm", "sub\\in.asm"}) {
    SCOPED_TRACE(include);
    Document* main = documents.open(sourceFile("main.asm", (std::string(" .ins defs\n .ins ") + include + "\n nop\n").c_str()));
    sourceFile("defs.asm", "x equ 1\n");
    ASSERT_NE(nullptr, main);
    assembler = StandInAssembler{};
    assembler.workPath = work->path();
    EXPECT_EQ(BuildOutcome::Failure, build(*main, false));
    EXPECT_EQ(std::string("The included file ") + include +
                  " cannot be copied into the work directory: only files in the folder of the source can be",
              message);
    EXPECT_TRUE(assembler.commandLines.empty());
    // The includes are checked before anything is copied, so not even the main source has arrived.
    EXPECT_FALSE(fs::exists(work->path() + kPathSeparator + "main.asm"));
    work->clear();
    // Closed so that the next round opens the rewritten main.asm afresh.
    documents.close(main);
  }
}

// A name from the root is read where it is: nothing to copy, nothing listed.
TEST_F(BuildRun, OnlyTheFilesCopiedAreListed) {
  const std::string absolute = root + kPathSeparator + "lib.asm";
  writeTextFile(absolute, "lib\n");
  Document* main = documents.open(sourceFile("main.asm", (" .ins " + absolute + "\n .ins nothere.asm\n nop\n").c_str()));
  ASSERT_NE(nullptr, main);
  std::vector<std::string> listed;
  struct ListingProgress : RecordingProgress {
    std::vector<std::string>* listed;
    void setDetail(int line, const std::string& text) override {
      if (line == 1 && !text.empty()) listed->push_back(text);
    }
  } listing;
  listing.listed = &listed;
  request.document = main;
  // Calls runBuild itself, since the fixture's build would pass its own progress object.
  BuildEnvironment environment{assembler, plugins, documents, listing, modules, *work};
  EXPECT_EQ(BuildOutcome::Success, runBuild(request, environment, result));
  // The absolute include needs no copy and nothere.asm does not exist, so the main source is the
  // only name left. The missing include does not make the build fail.
  EXPECT_EQ((std::vector<std::string>{main->name()}), listed);
  std::sort(assembler.seen.begin(), assembler.seen.end());
  EXPECT_EQ((std::vector<std::string>{"_wrenbuild.own", "main.asm"}), assembler.seen);
}

TEST_F(BuildRun, ATextDocumentCannotBeBuilt) {
  Document* notes = documents.open(sourceFile("notes.txt", "hello\n"));
  ASSERT_NE(nullptr, notes);
  EXPECT_EQ(BuildOutcome::Failure, build(*notes, false));
  EXPECT_EQ("This file cannot be built", message);
  // Refused before the work directory is created, so there is nothing to clear afterwards.
  EXPECT_FALSE(fs::exists(work->path()));
}

}  // namespace
}  // namespace zede::wren
