/*
 * Checks the block layout that passes between editor and plugin: a 16-byte header with length and
 * then format as 32-bit values, followed by the payload. Blocks are built both by newDataBlock and
 * by hand, so writer and reader are each tested against the raw bytes. The last test covers
 * DataBlock, which keeps its block locked while owning it.
 */
#include "global_block.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace zede::plugin {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(GlobalDataBlock, HeaderAndPayloadAsLaidDown) {
  const Bytes payload = {'S', '9', '\n'};
  HGLOBAL block = newDataBlock(kFormatMotorolaS, payload.data(), payload.size());
  ASSERT_NE(block, nullptr);
  // GlobalAlloc may round a size up, so only a lower bound can be expected.
  ASSERT_GE(GlobalSize(block), 16u + payload.size());
  // Handed over unlocked: the lock count is zero.
  EXPECT_EQ(GlobalFlags(block) & GMEM_LOCKCOUNT, 0u);

  const auto* bytes = static_cast<const uint8_t*>(GlobalLock(block));
  const Bytes header(bytes, bytes + 16);
  // Length 3 comes first, then format 5, each little-endian; the other eight bytes are zero.
  EXPECT_EQ(header, (Bytes{3, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Bytes(bytes + 16, bytes + 19), payload);
  GlobalUnlock(block);
  GlobalFree(block);
}

TEST(GlobalDataBlock, EmptyPayload) {
  DataBlock block(newDataBlock(kFormatMemoryImage, nullptr, 0));
  ASSERT_TRUE(block.valid());
  EXPECT_EQ(block.header().length, 0);
  EXPECT_EQ(block.header().format, 0);
}

// The editor may hand over fixed or moveable memory; either is read the same.
TEST(GlobalDataBlock, ViewOfFixedAndMoveableBlocks) {
  for (UINT kind : {UINT(GMEM_FIXED), UINT(GMEM_MOVEABLE)}) {
    HGLOBAL block = GlobalAlloc(kind | GMEM_ZEROINIT, 16 + 2);
    auto* bytes = static_cast<uint8_t*>(GlobalLock(block));
    // Length 2 and format 8, written by hand so that the view is tested without newDataBlock.
    const int32_t header[4] = {2, 8, 0, 0};
    std::memcpy(bytes, header, sizeof header);
    bytes[16] = 0xAB;
    bytes[17] = 0xCD;
    BlockView view;
    std::string error;
    ASSERT_TRUE(viewDataBlock(bytes, view, error)) << error;
    EXPECT_EQ(view.format, 8);
    EXPECT_EQ(Bytes(view.payload, view.payload + view.length), (Bytes{0xAB, 0xCD}));
    GlobalUnlock(block);
    GlobalFree(block);
  }
}

TEST(GlobalDataBlock, ViewRefusesALengthBeyondTheBlockOrNegative) {
  // 4096 runs far past the 24 bytes requested, while -1 would turn into a huge size if it were
  // taken as unsigned before the check.
  for (int32_t length : {4096, -1}) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 16 + 8);
    auto* bytes = static_cast<uint8_t*>(GlobalLock(block));
    std::memcpy(bytes, &length, sizeof length);
    BlockView view;
    std::string error;
    EXPECT_FALSE(viewDataBlock(bytes, view, error)) << length;
    EXPECT_FALSE(error.empty());
    GlobalUnlock(block);
    GlobalFree(block);
  }
}

TEST(GlobalDataBlock, ImageBlockMustHoldFormatZero) {
  MemoryImage image;
  image.appendData(0x10, Bytes{1, 2, 3});
  const Bytes payload = image.encode();
  // The payload is the same valid image both times, so the format alone decides: 0 is read, 3 is
  // refused.
  for (int32_t format : {0, 3}) {
    DataBlock block(newDataBlock(format, payload.data(), payload.size()));
    MemoryImage back;
    std::string error;
    EXPECT_EQ(readImageBlock(block.locked(), back, error), format == 0) << format;
    if (format == 0) {
      EXPECT_EQ(back.encode(), payload);
    }
  }
}

TEST(GlobalDataBlock, OwnerMovesAndReleases) {
  DataBlock first(newDataBlock(1, nullptr, 0));
  // Taken before the move, since first no longer holds the handle afterwards.
  HGLOBAL handle = first.handle();
  DataBlock second(std::move(first));
  EXPECT_FALSE(first.valid());
  EXPECT_EQ(second.handle(), handle);
  // A count of exactly 1 shows that the move handed over the existing lock without leaving a
  // second one behind.
  EXPECT_EQ(GlobalFlags(handle) & GMEM_LOCKCOUNT, 1u);  // held locked
  // After this the saved handle must not be used again, so only the owner's state is checked.
  second.reset(nullptr);
  EXPECT_FALSE(second.valid());
}

}  // namespace
}  // namespace zede::plugin
