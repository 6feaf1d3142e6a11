// cn_hc11obj's ConvertFrom with stand-ins for HiWare's linker and burner,
// built beside this test in hiware\prog.
#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "build_installation.h"
#include "global_block.h"
#include "plugin_exports.h"

namespace zede::plugin {
namespace {

using installation::buildModule;
using installation::programFolder;

// The temporary folder's HIC work directories.
std::set<std::string> workDirectories() {
  char temp[MAX_PATH + 1];
  GetTempPathA(sizeof temp, temp);
  std::set<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((std::string(temp) + "HIC*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do names.insert(found.cFileName);
  while (FindNextFileA(search, &found));
  FindClose(search);
  return names;
}

// The value of an environment variable, empty when it is not set.
std::string environmentValue(const char* name) {
  char value[MAX_PATH + 1];
  const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
  return length > 0 && length < sizeof value ? std::string(value, length) : std::string();
}

class HiwareImport : public ::testing::Test {
 protected:
  void SetUp() override {
    // A temporary folder of this process's own: test programs run side by
    // side, and each counts the work directories left in the folder.
    char temp[MAX_PATH + 1];
    GetTempPathA(sizeof temp, temp);
    ownTemp_ = std::string(temp) + "hiware-test-" + std::to_string(GetCurrentProcessId());
    ASSERT_TRUE(CreateDirectoryA(ownTemp_.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
    for (const char* name : {"TMP", "TEMP"}) {
      savedTemp_.push_back(environmentValue(name));
      SetEnvironmentVariableA(name, ownTemp_.c_str());
    }
    module_ = LoadLibraryA(buildModule("cn_hc11obj.dll").c_str());
    ASSERT_NE(module_, nullptr);
    convertFrom_ = reinterpret_cast<ConvertFromProc>(reinterpret_cast<void*>(GetProcAddress(module_, "ConvertFrom")));
    ASSERT_NE(convertFrom_, nullptr);
    SetEnvironmentVariableA("ZEDE_HIWARE", (programFolder() + "\\hiware").c_str());
    SetEnvironmentVariableA("HIWARE_STANDIN_OBJECT", kObject);
    SetEnvironmentVariableA("HIWARE_STANDIN_OUTPUT", nullptr);
  }
  void TearDown() override {
    SetEnvironmentVariableA("ZEDE_HIWARE", nullptr);
    if (module_) FreeLibrary(module_);
    const char* names[] = {"TMP", "TEMP"};
    for (std::size_t i = 0; i < savedTemp_.size(); ++i)
      SetEnvironmentVariableA(names[i], savedTemp_[i].empty() ? nullptr : savedTemp_[i].c_str());
    RemoveDirectoryA(ownTemp_.c_str());  // empty unless a test failed
  }

  // The image ConvertFrom returns for the object, described as text; "null"
  // when it returns none.
  std::string import() {
    DataBlock object(newDataBlock(kFormatHiwareHc11, reinterpret_cast<const uint8_t*>(kObject), strlen(kObject)));
    DataBlock image(convertFrom_(object.locked(), nullptr));
    if (!image.valid()) return "null";
    MemoryImage decoded;
    std::string error;
    if (!readImageBlock(image.locked(), decoded, error)) return error;
    std::string text;
    char line[32];
    for (const auto& segment : decoded.segments()) {
      wsprintfA(line, "%d@%X:", int(segment.type), unsigned(segment.address));
      text += line;
      for (uint8_t byte : segment.data) {
        wsprintfA(line, " %02X", byte);
        text += line;
      }
      text += "\n";
    }
    return text;
  }

  static constexpr char kObject[] = "HC11 object";
  std::string ownTemp_;
  std::vector<std::string> savedTemp_;
  HMODULE module_ = nullptr;
  ConvertFromProc convertFrom_ = nullptr;
};

TEST_F(HiwareImport, LinksBurnsAndReadsTheRecords) {
  const auto before = workDirectories();
  EXPECT_EQ(import(), "1@4000: 86 01 97 39 FF EE\n2@4000:\n");
  EXPECT_EQ(workDirectories(), before) << "the work directory is left behind";
}

TEST_F(HiwareImport, FailsWithoutTheTools) {
  SetEnvironmentVariableA("ZEDE_HIWARE", (programFolder() + "\\no hiware here").c_str());
  const auto before = workDirectories();
  EXPECT_EQ(import(), "null");
  EXPECT_EQ(workDirectories(), before);
}

TEST_F(HiwareImport, FailsOnWhatTheBurnerLeaves) {
  for (const char* output : {"none", "bad"}) {
    SetEnvironmentVariableA("HIWARE_STANDIN_OUTPUT", output);
    EXPECT_EQ(import(), "null") << output;
  }
}

}  // namespace
}  // namespace zede::plugin
