// Choosing converters the way the editor does: by id the first reads and
// the last writes; by name exactly the one named.
#include <gtest/gtest.h>

#include "converter_choice.h"
#include "converter_registry.h"
#include "data_block.h"

namespace zede::wrenconv {
namespace {

// A converter set that is nothing but its list of entries. The choosers take the set as const and
// read and write are not const, so a choice can depend on the entries alone and these two can
// simply fail.
class ListedSet : public ConverterSet {
 public:
  explicit ListedSet(std::vector<ConverterEntry> entries) : entries_(std::move(entries)) {}
  const std::vector<ConverterEntry>& entries() const override { return entries_; }
  bool read(size_t, const std::vector<uint8_t>&, plugin::MemoryImage&, std::string&) override { return false; }
  bool write(size_t, const plugin::MemoryImage&, const std::string&, std::vector<uint8_t>&, std::string&) override {
    return false;
  }

 private:
  std::vector<ConverterEntry> entries_;
};

ConverterEntry entry(const char* name, int32_t format, int32_t flags) {
  ConverterEntry e;
  e.name = name;
  e.format = format;
  e.flags = flags;
  return e;
}

constexpr int32_t kRW = plugin::kCapsRead | plugin::kCapsWrite;

// Id 2 is shared by the entries 0, 2 and 3, so reading by "2" must give 0 and writing by "2" must
// give 3. A name reaches entries that the id cannot: "Middle" gives 2 and "hex" gives 0 even for
// writing.
TEST(ConverterChoice, ByIdFirstReadsLastWritesByNameTheOne) {
  ListedSet set({entry("Hex", 2, kRW), entry("Only reads", 7, plugin::kCapsRead), entry("Middle", 2, kRW),
                 entry("Processor file", 2, kRW)});
  const struct {
    const char* format;
    bool write;
    size_t index;
  } cases[] = {
      {"2", false, 0}, {"2", true, 3}, {"hex", true, 0}, {"PROCESSOR FILE", false, 3}, {"Middle", true, 2},
      {"7", false, 1},
  };
  for (const auto& c : cases) {
    // 99 lies outside the list, so a chooser that reports kChosen without setting the index fails
    // the comparison below.
    size_t index = 99;
    std::string error;
    const Choice choice =
        c.write ? chooseWriter(set, c.format, index, error) : chooseReader(set, c.format, index, error);
    ASSERT_EQ(choice, Choice::kChosen) << c.format << ": " << error;
    EXPECT_EQ(index, c.index) << c.format << (c.write ? " (write)" : " (read)");
  }
}

// Separates the two refusals, which end a run with different exit statuses. Format 7 exists but
// only reads, so writing it is kCannot, by id or by name. "-1" counts as an id and the empty text
// as a name, as their messages show.
TEST(ConverterChoice, RefusesWhatNoConverterDoes) {
  ListedSet set({entry("Hex", 2, kRW), entry("Only reads", 7, plugin::kCapsRead)});
  const struct {
    const char* format;
    bool write;
    Choice choice;
    const char* message;
  } cases[] = {
      {"6", false, Choice::kUnknown, "no converter reports format 6"},
      {"7", true, Choice::kCannot, "cannot write"},
      {"only READS", true, Choice::kCannot, "cannot write"},
      {"Nothing", false, Choice::kUnknown, "no converter is named \"Nothing\""},
      {"", true, Choice::kUnknown, "no converter is named"},
      {"-1", false, Choice::kUnknown, "no converter reports format -1"},
  };
  for (const auto& c : cases) {
    size_t index;
    std::string error;
    const Choice choice =
        c.write ? chooseWriter(set, c.format, index, error) : chooseReader(set, c.format, index, error);
    EXPECT_EQ(choice, c.choice) << c.format;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.format << ": " << error;
  }
}

// Runs the same rule over the real portable converters, so a change of their load order that swaps
// the reader or writer of id 2 shows up here. The choices are asserted because the indexes are
// used right after them.
TEST(ConverterChoice, PortableSetSharesIdTwoAsTheEditorLoadsIt) {
  converters::CoreConverterSet set;
  size_t reader, writer;
  std::string error;
  ASSERT_EQ(chooseReader(set, "2", reader, error), Choice::kChosen);
  ASSERT_EQ(chooseWriter(set, "2", writer, error), Choice::kChosen);
  EXPECT_EQ(set.entries()[reader].name, "Hex");
  EXPECT_EQ(set.entries()[writer].name, "Processor file");
}

}  // namespace
}  // namespace zede::wrenconv
