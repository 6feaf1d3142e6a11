// The opcode map against binutils' 68HC11 disassembler (an outside
// oracle): every opcode of every page is defined or undefined in both, with
// the same mnemonic and length.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "hc11_core.h"

namespace zede::sim {
namespace {

constexpr uint32_t kBase = 0x2000;  // clear of the register block
constexpr uint32_t kSlot = 8;       // one instruction, padded with NOPs
const uint8_t kPrebyte[4] = {0, 0x18, 0x1A, 0xCD};

struct Decoded {
  std::string mnemonic;
  uint32_t length = 0;
};

std::string lower(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

TEST(Hc11OpcodeMap, AgreesWithTheBinutilsDisassembler) {
  std::vector<uint8_t> bytes;
  for (unsigned page = 0; page < 4; ++page)
    for (unsigned code = 0; code < 256; ++code) {
      std::vector<uint8_t> slot;
      if (page) slot.push_back(kPrebyte[page]);
      slot.insert(slot.end(), {uint8_t(code), 0, 0, 0});
      slot.resize(kSlot, 0x01);
      bytes.insert(bytes.end(), slot.begin(), slot.end());
    }
  const std::string file = (std::filesystem::temp_directory_path() / "hc11-opcode-map.bin").string();
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  const std::string command = std::string(M68HC11_OBJDUMP) + " -D -b binary -m m68hc11 --adjust-vma=0x2000 " + file;
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  // "  2000:\t86 00       \tldaa\t#0x0": the lines that start an
  // instruction have a third field; those that carry on its bytes do not.
  std::map<uint32_t, std::string> starts;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe)) {
    std::vector<std::string> fields;
    std::istringstream line(buffer);
    for (std::string field; std::getline(line, field, '\t');) fields.push_back(field);
    if (fields.size() < 3 || fields[0].empty() || fields[0].back() != ':') continue;
    std::istringstream mnemonic(fields[2]);
    std::string word;
    mnemonic >> word;
    starts[uint32_t(std::stoul(fields[0], nullptr, 16))] = word;
  }
  pclose(pipe);
  std::filesystem::remove(file);
  ASSERT_FALSE(starts.empty());

  auto core = makeHc11Core({});
  for (size_t i = 0; i < bytes.size(); ++i) core->poke(0, kBase + i, bytes[i]);
  for (unsigned page = 0; page < 4; ++page)
    for (unsigned code = 0; code < 256; ++code) {
      const uint32_t at = kBase + (page * 256 + code) * kSlot;
      SCOPED_TRACE(testing::Message() << "page " << page << " opcode 0x" << std::hex << code);
      auto found = starts.find(at);
      ASSERT_NE(found, starts.end());
      auto next = std::next(found);
      ASSERT_NE(next, starts.end());
      const Decoded theirs{found->second, next->first - at};
      // binutils decodes 0x00 as TEST, which runs only in the chip's test
      // modes; in the modes a program runs in it is an illegal opcode.
      const bool theirsUndefined = theirs.mnemonic == ".byte" || (page == 0 && code == 0x00) ||
                                   (page > 0 && theirs.length < 2);
      const Disassembly ours = core->disassemble(at);
      const bool oursUndefined = ours.text.rfind("FCB", 0) == 0;
      ASSERT_EQ(oursUndefined, theirsUndefined) << ours.text << " / " << theirs.mnemonic;
      if (oursUndefined) continue;
      EXPECT_EQ(lower(ours.text.substr(0, ours.text.find(' '))), theirs.mnemonic);
      EXPECT_EQ(ours.length, theirs.length) << ours.text;
    }
}

}  // namespace
}  // namespace zede::sim
