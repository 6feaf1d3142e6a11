// The kit writes operand programs with the engine's numbers: each of its
// constants for test kinds, action operations and control words must
// carry the engine's name and value, and none may be missing.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "operand_codes.h"

namespace tarn::test {
namespace {

bool hasEnginePrefix(const std::string& name) {
  return name.rfind("K_", 0) == 0 || name.rfind("A_", 0) == 0 || name.rfind("S_", 0) == 0 || name.rfind("OR", 0) == 0;
}

// NAME = value lines of the kit whose names follow the engine's prefixes.
std::map<std::string, int> kitConstants() {
  std::ifstream in(KIT_DIR "/PROCKIT.INS");
  EXPECT_TRUE(in) << KIT_DIR "/PROCKIT.INS";
  std::map<std::string, int> constants;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string name, equals;
    int value;
    if (words >> name >> equals >> value && equals == "=" && hasEnginePrefix(name)) constants[name] = value;
  }
  return constants;
}

TEST(OperandCodes, TheKitNamesEveryCodeAsTheEngineDoes) {
  std::map<std::string, int> kit = kitConstants();
  for (const OperandCodeName& code : kOperandCodeNames) {
    auto found = kit.find(code.name);
    if (found == kit.end()) {
      ADD_FAILURE() << code.name << " is missing from the kit";
      continue;
    }
    EXPECT_EQ(found->second, code.value) << code.name;
    kit.erase(found);
  }
  for (const auto& [name, value] : kit) ADD_FAILURE() << "the kit's " << name << " = " << value << " is no engine code";
}

}  // namespace
}  // namespace tarn::test
