#pragma once
// Binary layouts shared by the editor and every plug-in. They are read
// across DLL boundaries by code built separately, so each is pinned by size.
#include <cstdint>

namespace zede::plugin {

// The 16 bytes in front of every data block's payload.
struct DataBlockHeader {
  int32_t length;     // payload bytes after the header
  int32_t format;     // FormatId of the payload, 0 for a memory image
  int32_t reserved[2];
};
static_assert(sizeof(DataBlockHeader) == 16, "data block header is 16 bytes");

// The header's length is an int32 and the block holds the header too: the
// largest payload any converter may produce.
constexpr uint64_t kMaxPayloadBytes = 0x7FFFFFFFu - sizeof(DataBlockHeader);

// The 16 bytes in front of each segment record of a memory image.
struct SegmentHeader {
  int32_t address;
  int32_t type;       // SegmentType
  int32_t length;     // data bytes after the header
  int32_t reserved;
};
static_assert(sizeof(SegmentHeader) == 16, "segment header is 16 bytes");

enum SegmentType : int32_t {
  kSegmentData = 1,
  kSegmentStart = 2,
};

enum CapsFlags : int32_t {
  kCapsRead = 1,   // ConvertFrom reads this format
  kCapsWrite = 2,  // ConvertTo writes it
};

constexpr int kCapsDefaultsSize = 512;
constexpr int kSettingsBufferSize = 256;  // the editor's buffer: 255 characters and the zero

// Filled by a converter's GetCaps; the editor reserves 520 bytes for it.
struct ConverterCaps {
  int32_t format;
  int32_t flags;
  char defaults[kCapsDefaultsSize];
};
static_assert(sizeof(ConverterCaps) == 520, "converter caps record is 520 bytes");

}  // namespace zede::plugin
