// Modules run for real under Wine: a compilation script through the runner,
// and the installation's C modules with Debian's cross compilers, which
// Wine starts by their Linux paths.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "document.h"
#include "error_parser.h"
#include "fixed_text.h"
#include "handler_windows.h"
#include "language_handler.h"
#include "language_registry.h"
#include "module_build.h"
#include "module_file.h"
#include "open_documents.h"
#include "run_module.h"
#include "process_runner_win32.h"
#include "quiet_build.h"
#include "runner_fixture.h"
#include "work_directory.h"

namespace zede::wren {
namespace {

using namespace testing_support;

// Keeps the markers in the order parseErrors reports them, so that a test can compare the whole
// list at once.
class RecordingSink : public ErrorMarkerSink {
 public:
  void addErrorMarker(const std::string& path, const ErrorMessage& message) override {
    markers.push_back(path.substr(path.find_last_of('\\') + 1) + ":" + std::to_string(message.line));
  }
  std::vector<std::string> markers;
};

// Each test gets a new work folder and a small installation of its own. run leaves capturePath and
// message behind, and parse reads the capture from there, so run has to come first.
class ModuleRun : public testing::Test {
 protected:
  void SetUp() override {
    work = freshFolder("wren_module_work");
    installation = freshFolder("wren_module_installation");
    // copy_file makes no folders, so this one has to exist before the module files are copied.
    std::filesystem::create_directories(installation + "\\modules");
    for (const char* file : {"LangAsm.ini", "LangC.ini"})
      std::filesystem::copy_file(hostPath(WREN_DATA_DIR) + "\\" + file, installation + "\\modules\\" + file);
    // Wine gives no process handle for a program of the host system; started through unixrun.exe,
    // it can be waited for.
    std::filesystem::copy_file(programFolder() + "\\unixrun.exe", installation + "\\unixrun.exe");
  }

  // A failed ASSERT leaves only this helper; the calling test goes on.
  void writeWorkFile(const char* name, const char* text) {
    std::FILE* file = std::fopen((work + "\\" + name).c_str(), "wb");
    ASSERT_NE(nullptr, file);
    std::fputs(text, file);
    std::fclose(file);
  }

  // With no cancel event the runner waits until the program ends by itself.
  int run(const ModuleEntry& module, const char* source) {
    Win32ProcessRunner runner(work, nullptr);
    return runModule(runner, module, moduleValues(installation, work, source, "C:\\src"), capturePath, message);
  }

  int parse(const ModuleEntry& module, RecordingSink& sink) {
    std::FILE* capture = std::fopen(capturePath.c_str(), "rb");
    EXPECT_NE(nullptr, capture) << capturePath;
    // ASSERT cannot be used in a function that returns a value, hence the separate return. -100
    // matches none of the error counts the tests expect.
    if (!capture) return -100;
    std::string fatal;
    int errors = parseErrors(capture, "main.c", "C:\\src", module.errorPatternLines(), sink, fatal);
    std::fclose(capture);
    return errors;
  }

  ModuleTable cModules() {
    ModuleTable table;
    loadModules(table, installation, "LangC");
    return table;
  }

  std::string work;
  std::string installation;
  std::string capturePath;
  std::string message;
};

TEST_F(ModuleRun, AScriptWritesALinkFileAndRunsTheLinkerCaptured) {
  ModuleEntry module;
  copyText(module.name, "Linker");
  // The commands run in this order: the link file is closed before the child program prints it.
  // $(srcfile) is the source name without its extension, so main.c gives the line "main.o".
  for (const char* command : {"openfile x.lnk", "writefile $(srcfile).o", "closefile",
                              "execr \"$(wrenpath)\\wren_runner_child.exe\" cat x.lnk"})
    module.environment.append(command);
  Win32ProcessRunner runner(work, nullptr);
  // programFolder() takes the installation's place here, because $(wrenpath) has to lead to
  // wren_runner_child.exe.
  ASSERT_EQ(0, runModule(runner, module, moduleValues(programFolder(), work, "main.c", "C:\\src"), capturePath,
                         message))
      << message;
  EXPECT_EQ("main.o\n", readFile(work + "\\x.lnk"));
  EXPECT_EQ(work + "\\_execout.txt", capturePath);
  // The same line again, this time by way of the child's captured output.
  EXPECT_EQ("main.o\n", readFile(capturePath));
}

bool isIntelHex(const std::string& text) {
  // The end-of-file record alone is 11 characters, so without at least one more character the text
  // is refused. Data records and checksums are not examined.
  return text.size() > 11 && text[0] == ':' && text.find(":00000001FF") != std::string::npos;
}

TEST_F(ModuleRun, TheGccModuleCompilesToIntelHex) {
  ModuleTable table = cModules();
  const ModuleEntry* gcc = selectModule(table, "GCC");
  ASSERT_NE(nullptr, gcc);
  writeWorkFile("blink.c",
                "#include <avr/io.h>\n"
                "int main(void) {\n"
                "  DDRB = 0x20;\n"
                "  for (;;) PORTB ^= 0x20;\n"
                "}\n");
  ASSERT_EQ(0, run(*gcc, "blink.c")) << message;
  RecordingSink sink;
  EXPECT_EQ(0, parse(*gcc, sink));
  EXPECT_TRUE(sink.markers.empty());
  EXPECT_TRUE(isIntelHex(readFile(work + "\\blink.hex"))) << readFile(capturePath);
}

TEST_F(ModuleRun, TheGccModulesErrorsAreParsed) {
  ModuleTable table = cModules();
  const ModuleEntry* gcc = selectModule(table, "gcc");
  writeWorkFile("main.c",
                "int main(void) {\n"
                "  int x = ;\n"
                "  int unused;\n"
                "  return 0\n"
                "}\n");
  // 0 says that the compiler was run, not that the source is correct; the errors are found only
  // when the capture is parsed.
  ASSERT_EQ(0, run(*gcc, "main.c")) << message;
  RecordingSink sink;
  EXPECT_EQ(2, parse(*gcc, sink)) << readFile(capturePath);
  EXPECT_EQ((std::vector<std::string>{"main.c:2", "main.c:5"}), sink.markers) << readFile(capturePath);
}

TEST_F(ModuleRun, TheSdccModuleCompilesFor8051) {
  ModuleTable table = cModules();
  const ModuleEntry* sdcc = selectModule(table, "SDCC");
  // Stops here if another entry was selected, before the source for the 8051 reaches the wrong
  // compiler.
  ASSERT_STREQ("SDCC", sdcc->name);
  writeWorkFile("count.c",
                "__sfr __at(0x90) P1;\n"
                "void main(void) {\n"
                "  unsigned char i = 0;\n"
                "  for (;;) P1 = i++;\n"
                "}\n");
  ASSERT_EQ(0, run(*sdcc, "count.c")) << message;
  RecordingSink sink;
  EXPECT_EQ(0, parse(*sdcc, sink)) << readFile(capturePath);
  // This module leaves its hex file as .ihx, the GCC module as .hex; the same check of the format
  // serves both.
  EXPECT_TRUE(isIntelHex(readFile(work + "\\count.ihx"))) << readFile(capturePath);
}

// The installation's ZEDE module on real tarn output: markers in the main
// file and in the file it includes, each above the line after the one the
// message names (lines counted from 0, tarn's from 1).
TEST_F(ModuleRun, TheZedeModulePutsTarnsMessagesIntoTheDocuments) {
  std::filesystem::copy_file(hostPath(WREN_TARN), installation + "\\tarn.exe");
  std::filesystem::copy_file(hostPath(WREN_TARN_MESSAGES), installation + "\\tarner.txt");
  std::filesystem::create_directories(installation + "\\proc");
  // The processor named by the .PROC line of main.asm below.
  std::filesystem::copy_file(hostPath(WREN_PROCESSORS) + "\\8051.PRO", installation + "\\proc\\8051.PRO");
  std::string source = freshFolder("wren_module_source");
  const char main[] =
      "        .PROC   8051\n"
      "        .INS    defs.asi\n"
      "START:  MOV     A,#VALUE\n"
      "        FROB    A\n"
      "        SJMP    START\n";
  const char defs[] =
      "VALUE   = 5\n"
      "        MOV     A,#MISSING\n";
  // The assembler runs on the copies in the work folder, while the documents are opened from the
  // source folder. Both hold the same text, so the lines in the messages fit the documents.
  for (const std::string& folder : {source, work}) {
    std::filesystem::path base(folder);
    std::FILE* file = std::fopen((base / "main.asm").string().c_str(), "wb");
    std::fputs(main, file);
    std::fclose(file);
    file = std::fopen((base / "defs.asi").string().c_str(), "wb");
    std::fputs(defs, file);
    std::fclose(file);
  }

  ModuleTables modules;
  loadModules(modules.of("LangAsm"), installation, "LangAsm");
  ModuleBuild runs{modules};
  NoHandlerWindows windows;
  LanguageRegistry languages{{runs, windows}};
  OpenDocuments documents{languages};
  Document* document = documents.open(source + "\\main.asm");
  ASSERT_NE(nullptr, document);
  ASSERT_NE(nullptr, document->handler());
  Win32ProcessRunner runner(work, nullptr);
  WorkDirectory place(work);
  QuietBuild quiet;
  // quiet fills two places of the environment, so the build needs neither the dialog nor the
  // plug-in host.
  BuildEnvironment environment{runner, quiet, documents, quiet, runs, place};
  BuildRequest request;
  request.wrenPath = installation;
  BuildResult built;
  std::string result;
  int errors;
  {
    // The handler's build call takes neither request nor environment, so they are lent to runs
    // beforehand. The block ends the loan before the results are checked.
    ModuleBuild::Lent lent(runs, request, environment, built);
    errors = document->handler()->build(*document, "main.asm", result, source);
  }

  EXPECT_EQ(2, errors) << result << "\n" << readFile(work + "\\_execout.txt");
  // The object file's path and its format, on two lines; they are filled in although the build
  // found errors.
  EXPECT_EQ(work + "\\main.MUF\n8", result);
  EXPECT_EQ("        FROB    A", document->lineText(3));
  EXPECT_EQ("\\error:13|Unknown mnemonic", document->lineText(4));
  EXPECT_EQ("        SJMP    START", document->lineText(5));

  // Only the included file is listed; main.asm, the document being built, is not, although it
  // received a marker too.
  ASSERT_EQ(1u, built.touched.size());
  Document* included = built.touched[0];
  // The test never opened defs.asi: the build did, under its path in the source folder and not
  // that of the work copy.
  EXPECT_EQ(included, documents.find(source + "\\defs.asi"));
  EXPECT_EQ("        MOV     A,#MISSING", included->lineText(1));
  // Column 20 is where MISSING begins: the operand starts at 17, and "A,#" takes three columns.
  EXPECT_EQ("\\error:20|Undefined symbol", included->lineText(2));
}

}  // namespace
}  // namespace zede::wren
