#include "plugin_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "build_installation.h"

namespace zede::wren {
namespace {

using plugin::DataBlock;
using installation::programFolder;

// The installation beside this program whose modules are the test plug-ins.
std::string fixtureInstallation() { return programFolder() + "\\host_fixture"; }

DataBlock textBlock(int32_t format, const std::string& text) {
  return DataBlock(plugin::newDataBlock(format, reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::string payloadText(const DataBlock& block) {
  return std::string(reinterpret_cast<const char*>(block.payload()), size_t(block.header().length));
}

// A scratch installation whose modules folder the test fills with copies.
class ScratchInstallation {
 public:
  ScratchInstallation() {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    root_ = std::string(temp) + "zede_host_" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(root_.c_str(), nullptr);
    CreateDirectoryA(modules().c_str(), nullptr);
  }
  ~ScratchInstallation() {
    for (const auto& file : files_) DeleteFileA(file.c_str());
    RemoveDirectoryA(modules().c_str());
    RemoveDirectoryA(root_.c_str());
  }
  std::string modules() const { return root_ + "\\modules"; }
  const std::string& root() const { return root_; }
  void copyFixture(const std::string& dll, const std::string& as) {
    std::string target = modules() + "\\" + as;
    ASSERT_TRUE(CopyFileA((fixtureInstallation() + "\\modules\\" + dll).c_str(), target.c_str(), FALSE)) << as;
    files_.push_back(target);
  }
  void write(const std::string& name, const std::string& text) {
    std::string target = modules() + "\\" + name;
    HANDLE file = CreateFileA(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, text.data(), DWORD(text.size()), &written, nullptr);
    CloseHandle(file);
    files_.push_back(target);
  }

 private:
  std::string root_;
  std::vector<std::string> files_;
};

class PluginHostFixture : public ::testing::Test {
 protected:
  void SetUp() override { found_ = host_.discoverPlugins(fixtureInstallation().c_str()); }
  PluginHost host_;
  int found_ = 0;
};

TEST_F(PluginHostFixture, SortsEachDllByItsExports) {
  // Converters: both, writer, other (noconfig lacks ConfigureDlg); downloaders: both, file.
  EXPECT_EQ(found_, 5);
  std::vector<std::string> converters, downloaders, tools;
  for (const auto& c : host_.converters()) converters.push_back(c.name);
  for (const auto& d : host_.downloaders()) downloaders.push_back(d.name);
  for (const auto& t : host_.toolPlugins()) tools.push_back(t.menuText);
  EXPECT_EQ(converters, (std::vector<std::string>{"Both kinds", "Second writer", "Other format"}));
  EXPECT_EQ(downloaders, (std::vector<std::string>{"Both kinds", "File stand-in"}));
  EXPECT_EQ(tools, (std::vector<std::string>{"Tool entry"}));
  // The one DLL that is no plug-in is not kept loaded.
  EXPECT_EQ(GetModuleHandleA((fixtureInstallation() + "\\modules\\ht_d_none.dll").c_str()), nullptr);
  EXPECT_NE(GetModuleHandleA((fixtureInstallation() + "\\modules\\ht_a_both.dll").c_str()), nullptr);
}

TEST_F(PluginHostFixture, EntriesCarryStringsCapsAndEntryPoints) {
  const ConverterEntry& both = host_.converters()[0];
  EXPECT_STREQ(both.description, "Converter and downloader in one");
  EXPECT_STREQ(both.copyright, "Copyright both");
  EXPECT_EQ(both.caps.format, 90);
  EXPECT_EQ(both.caps.flags, 3);
  EXPECT_STREQ(both.caps.defaults, "defaults of A");
  EXPECT_TRUE(both.convertFrom && both.convertTo && both.configure && both.module);

  const DownloaderEntry& asDownloader = host_.downloaders()[0];
  EXPECT_STREQ(asDownloader.identifier, "BOTH");
  EXPECT_STREQ(asDownloader.defaults, "both defaults");
  EXPECT_EQ(asDownloader.menuAction, nullptr);
  EXPECT_STREQ(asDownloader.menuText, "");

  const DownloaderEntry& file = host_.downloaders()[1];
  EXPECT_STREQ(file.description, "Writes files");
  EXPECT_STREQ(file.copyright, "Copyright file");
  EXPECT_NE(file.menuAction, nullptr);
  EXPECT_STREQ(file.menuText, "Show the file");
  EXPECT_TRUE(file.download && file.configure);

  const ToolPluginEntry& tool = host_.toolPlugins()[0];
  EXPECT_STREQ(tool.description, "A tool plug-in");
  EXPECT_STREQ(tool.copyright, "Copyright tool");
  EXPECT_NE(tool.action, nullptr);
}

TEST_F(PluginHostFixture, LookupsByIdentifierAndFormat) {
  ASSERT_NE(host_.findDownloader("file"), nullptr);
  EXPECT_STREQ(host_.findDownloader("file")->name, "File stand-in");
  EXPECT_EQ(host_.findDownloader("FILE"), host_.findDownloader("File"));
  EXPECT_EQ(host_.findDownloader("SERIAL"), nullptr);
  EXPECT_EQ(host_.findDownloader("FIL"), nullptr);

  // Format 90 is reported twice: the first reads, the last writes.
  EXPECT_STREQ(host_.findConverter(90)->name, "Both kinds");
  EXPECT_STREQ(host_.findWriter(90)->name, "Second writer");
  EXPECT_EQ(host_.findConverter(91), nullptr);
}

TEST_F(PluginHostFixture, ConvertThroughReaderAndLastWriter) {
  struct Case {
    const char* name;
    int32_t from;
    std::string input;
    int32_t to;
    const char* settings;
    bool converts;
    std::string output;  // the current block afterwards
  };
  const Case cases[] = {
      {"first reader, only writer", 90, "ab", 92, "16", true, "ab|G|16"},
      {"last loaded writer wins", 92, "ab", 90, "", true, "ab|E|"},
      {"no settings", 92, "ab", 90, nullptr, true, "ab|E|"},
      {"already in the target format", 92, "ab", 92, "16", true, "ab"},
      {"no format id", -1, "ab", 92, "", false, "ab"},
      {"no reader for the format", 93, "ab", 92, "", false, "ab"},
      {"reader refuses the input", 90, "Xb", 92, "", false, "Xb"},
      {"no writer for the target", 90, "ab", 91, "", false, "ab"},
      {"a converter without a page is not taken", 91, "ab", 92, "", false, "ab"},
  };
  for (const auto& c : cases) {
    DataBlock current = textBlock(c.from, c.input);
    EXPECT_EQ(host_.convert(current, c.to, c.settings, nullptr), c.converts) << c.name;
    ASSERT_TRUE(current.valid()) << c.name;
    EXPECT_EQ(payloadText(current), c.output) << c.name;
    EXPECT_EQ(current.header().format, c.converts ? c.to : c.from) << c.name;
    EXPECT_EQ(GlobalFlags(current.handle()) & GMEM_LOCKCOUNT, 1u) << c.name;
  }
}

// The fixture's Download succeeds when the payload spells the settings and
// then wipes the settings: the caller's text must stay as it was.
TEST_F(PluginHostFixture, DownloadByIdentifierWithScratchSettings) {
  struct Case {
    const char* name;
    const char* identifier;
    std::string payload;
    bool downloads;
  };
  const Case cases[] = {
      {"identifier in another case", "file", "C:\\out.bin", true},
      {"the downloader fails", "FILE", "other bytes", false},
      {"no such downloader", "SERIAL", "C:\\out.bin", false},
  };
  for (const auto& c : cases) {
    const std::string settings = "C:\\out.bin";
    DataBlock current = textBlock(-1, c.payload);
    EXPECT_EQ(host_.download(current, c.identifier, settings.c_str(), nullptr), c.downloads) << c.name;
    EXPECT_EQ(settings, "C:\\out.bin") << c.name;
    EXPECT_EQ(payloadText(current), c.payload) << c.name;
  }
}

TEST(PluginHostDiscovery, SkipsFilesThatAreNoDlls) {
  ScratchInstallation install;
  install.write("broken.dll", "not a program");
  install.copyFixture("ht_g_other.dll", "other.dll");
  PluginHost host;
  EXPECT_EQ(host.discoverPlugins(install.root().c_str()), 1);
  EXPECT_STREQ(host.converters()[0].name, "Other format");
}

TEST(PluginHostDiscovery, EmptyOrMissingModulesFolderFindsNothing) {
  ScratchInstallation install;
  PluginHost host;
  EXPECT_EQ(host.discoverPlugins(install.root().c_str()), 0);
  EXPECT_EQ(host.discoverPlugins((install.root() + "\\nowhere").c_str()), 0);
}

// 33 copies of the DLL that is converter and downloader: the downloader
// table stops at 16, the converter table at 32, and the last copy stays out
// of both (and is unloaded).
TEST(PluginHostDiscovery, FullTablesTakeNoMore) {
  ScratchInstallation install;
  for (int i = 0; i < 33; ++i) {
    char name[16];
    wsprintfA(name, "both%02d.dll", i);
    install.copyFixture("ht_a_both.dll", name);
  }
  PluginHost host;
  EXPECT_EQ(host.discoverPlugins(install.root().c_str()), 32 + 16);
  EXPECT_EQ(host.downloaders().size(), kMaxDownloaders);
  EXPECT_EQ(host.converters().size(), kMaxConverters);
  EXPECT_NE(GetModuleHandleA((install.modules() + "\\both31.dll").c_str()), nullptr);
  EXPECT_EQ(GetModuleHandleA((install.modules() + "\\both32.dll").c_str()), nullptr);
}

}  // namespace
}  // namespace zede::wren
