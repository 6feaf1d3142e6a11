// What each converter tells the editor about itself, and the load order
// that decides who reads and who writes a shared format id.
#include <gtest/gtest.h>

#include "converter_registry.h"
#include "format_ids.h"

namespace zede::converters {
namespace {

// The position in this table is part of what is tested, because load order decides between
// converters with the same format. Format 2 appears twice, for Hex and later for Processor file,
// so the first reads it and the second writes it.
TEST(ConverterRegistry, IdentitiesInLoadOrder) {
  constexpr int32_t R = plugin::kCapsRead;
  constexpr int32_t RW = plugin::kCapsRead | plugin::kCapsWrite;
  const struct {
    const char* name;
    const char* description;
    int32_t format;
    int32_t flags;
    const char* defaults;
    bool writes;
  } expected[] = {
      {"Binary", "Binary data dump", 1, RW, "", true},
      {"EXE", "MS-DOS Executable", 7, R, "", false},
      {"Hex", "Hex data dump", 2, RW, "", true},
      {"Intel Hex", "Intel Hex format", 3, RW, "32", true},
      {"Muf", "MUF format", 8, R, "", false},
      {"PDP-11", "PDP-11 format", 4, RW, "50", true},
      {"Processor file", "Processor file", 2, RW, "", true},
      {"Motorola S", "Motorola S format", 5, RW, "1+32", true},
  };
  const auto& cores = portableConverters();
  // Has to stop the test on a mismatch, as the loop uses one index for both tables.
  ASSERT_EQ(cores.size(), std::size(expected));
  for (size_t i = 0; i < cores.size(); ++i) {
    const plugin::ConverterIdentity& id = cores[i]->identity;
    EXPECT_STREQ(id.name, expected[i].name) << i;
    EXPECT_STREQ(id.description, expected[i].description) << id.name;
    EXPECT_EQ(id.format, expected[i].format) << id.name;
    EXPECT_EQ(id.flags, expected[i].flags) << id.name;
    EXPECT_STREQ(id.defaults, expected[i].defaults) << id.name;
    EXPECT_NE(std::string(id.copyright).find("Copyright"), std::string::npos) << id.name;
    EXPECT_NE(cores[i]->read, nullptr) << id.name;
    // The writer pointer is checked apart from the flags, because CoreConverterSet::write refuses
    // on a null pointer and does not look at the flags.
    EXPECT_EQ(cores[i]->write != nullptr, expected[i].writes) << id.name;
  }
}

// The converters are picked by their flags, which leaves EXE and Muf in the table above. An empty
// image will do, since the refusal comes before any core is called.
TEST(ConverterRegistry, ConvertersThatCannotWriteSaySo) {
  CoreConverterSet set;
  std::vector<uint8_t> file;
  std::string error;
  for (size_t i = 0; i < set.entries().size(); ++i) {
    if (set.entries()[i].flags & plugin::kCapsWrite) continue;
    EXPECT_FALSE(set.write(i, plugin::MemoryImage(), "", file, error)) << set.entries()[i].name;
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace zede::converters
