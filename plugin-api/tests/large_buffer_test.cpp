// A large buffer that grows is copied into fresh room: every byte it held
// must stay, and the new ones are zero, as with resize().
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "large_buffer.h"

namespace zede::plugin {
namespace {

TEST(LargeBuffer, GrowsLikeResize) {
  const size_t MiB = size_t(1) << 20;
  // Small to small, small to large, large to larger within its room and
  // beyond it, and smaller again.
  std::vector<uint8_t> buffer;
  for (size_t size : {MiB, 5 * MiB, 6 * MiB, 13 * MiB, 2 * MiB, 0 * MiB, 7 * MiB}) {
    std::vector<uint8_t> expected = buffer;
    expected.resize(size);
    resizeLarge(buffer, size);
    ASSERT_EQ(buffer, expected) << size;
    for (size_t i = 0; i < buffer.size(); i += 4093) buffer[i] = uint8_t(i * 7 + size);
  }
}

}  // namespace
}  // namespace zede::plugin
