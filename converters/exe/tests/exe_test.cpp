// EXE: read as plain bytes, never written.
#include <gtest/gtest.h>

#include "converter_test.h"
#include "exe_converter.h"
#include "format_ids.h"

namespace zede::converters::test {
namespace {

TEST(ExeIdentity, NameFormatFlagsDefaults) {
  const auto& core = exeConverter();
  EXPECT_STREQ(core.identity.name, "EXE");
  EXPECT_STREQ(core.identity.description, "MS-DOS Executable");
  EXPECT_EQ(core.identity.format, plugin::kFormatExe);
  EXPECT_EQ(core.identity.flags, plugin::kCapsRead);
  EXPECT_STREQ(core.identity.defaults, "");
  // The null writer matches the flags above, which offer reading alone.
  EXPECT_EQ(core.write, nullptr);
}

TEST(ExeReading, WholeFileHeaderIncludedAtZero) {
  Bytes file(1000);
  // The pattern runs through all 256 byte values several times, so a dropped, shifted or altered
  // byte shows up in the comparison.
  for (size_t i = 0; i < file.size(); ++i) file[i] = uint8_t(i ^ 0x5A);
  file[0] = 'M';
  file[1] = 'Z';
  ReadResult r = readWith(exeConverter(), file);
  ASSERT_TRUE(r.ok);
  // A single segment shows that the header was not split from the program behind it.
  ASSERT_EQ(r.image.segments().size(), 1u);
  EXPECT_EQ(describe(r.image), describe({data(0, file)}));
}

}  // namespace
}  // namespace zede::converters::test
