/*
 * Turns the bytes of an object file into a memory image and that image into a program ready to run
 * in a core. The first record picks one of the converters' readers, unless a load address is
 * given, which makes the bytes a plain binary whatever they look like. The image keeps byte
 * addresses until loadProgram scales it to the units of the core's code space. Errors come back as
 * text, with the file's path put before them by readObjectFile.
 */
#include "image_loading.h"

#include <vector>

#include "intel_hex_converter.h"
#include "motorola_s_converter.h"
#include "muf_converter.h"
#include "whole_file.h"

namespace zede::sim {
namespace {

enum class Kind { Muf, IntelHex, MotorolaS, Unknown };

// The first record tells the format: MUF begins with its MB record, Intel
// Hex with ':', S-records with 'S' and a digit.
Kind kindOf(const uint8_t* data, size_t size) {
  // Only line ends are skipped before the first record; a leading space already makes the format
  // Unknown. The reader still gets the whole buffer, line ends included.
  size_t i = 0;
  while (i < size && (data[i] == '\r' || data[i] == '\n')) ++i;
  if (i + 1 < size && data[i] == 'M' && data[i + 1] == 'B') return Kind::Muf;
  if (i < size && data[i] == ':') return Kind::IntelHex;
  if (i + 1 < size && data[i] == 'S' && data[i + 1] >= '0' && data[i + 1] <= '9') return Kind::MotorolaS;
  return Kind::Unknown;
}

}  // namespace

bool readObject(const uint8_t* data, size_t size, std::optional<uint32_t> binaryAddress,
                plugin::MemoryImage& image, std::string& error) {
  image = plugin::MemoryImage();
  if (binaryAddress) {
    // Added in 64 bits, as the sum could wrap in 32: one byte at 0xFFFFFFFF ends exactly at 2^32
    // and fits, two bytes do not.
    if (uint64_t(*binaryAddress) + size > (uint64_t(1) << 32)) {
      error = "the binary does not fit above its load address";
      return false;
    }
    image.appendData(*binaryAddress, data, size);
    return true;
  }
  const plugin::ConverterCore* reader = nullptr;
  switch (kindOf(data, size)) {
    case Kind::Muf: reader = &converters::mufConverter(); break;
    case Kind::IntelHex: reader = &converters::intelHexConverter(); break;
    case Kind::MotorolaS: reader = &converters::motorolaSConverter(); break;
    case Kind::Unknown:
      error = "not a MUF, Intel Hex or Motorola S file (a binary needs --load ADDR)";
      return false;
  }
  std::string reason;
  if (!reader->read(data, size, image, reason)) {
    error = std::string("cannot read it as ") + reader->identity.name + ": " + reason;
    // Segments read before the bad record are dropped, so a failed read leaves an empty image and
    // not half a program.
    image = plugin::MemoryImage();
    return false;
  }
  return true;
}

bool readObjectFile(const std::string& path, std::optional<uint32_t> binaryAddress,
                    plugin::MemoryImage& image, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!files::readWholeFile(path, bytes, error)) return false;
  if (!readObject(bytes.data(), bytes.size(), binaryAddress, image, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

plugin::MemoryImage inCodeUnits(const plugin::MemoryImage& image, const SpaceInfo& code) {
  // Rounded up to whole bytes: 14 bits give (14 + 7) / 8 = 2, so byte address 0x400E becomes unit
  // 0x2007. Only data segments are scaled, and their bytes stay as they are.
  const uint32_t unitBytes = (code.unitBits + 7) / 8;
  if (unitBytes <= 1) return image;
  plugin::MemoryImage scaled;
  for (const plugin::Segment& segment : image.segments()) {
    plugin::Segment copy = segment;
    if (segment.type == plugin::kSegmentData) copy.address = segment.address / unitBytes;
    scaled.addSegment(std::move(copy));
  }
  return scaled;
}

bool loadProgram(Core& core, const CoreEntry& entry, const plugin::MemoryImage& image,
                 std::optional<uint32_t> start, std::string& error) {
  const std::vector<SpaceInfo> spaces = core.spaces();
  const SpaceInfo& code = spaces.at(core.codeSpace());
  const plugin::MemoryImage units = inCodeUnits(image, code);
  if (!core.load(units, error)) return false;
  // The reset comes after the load, so that a core which fetches its start address from memory
  // finds the image's vector there.
  core.reset();
  if (start) {
    if (*start >= code.size) {
      error = "the start address " + std::to_string(*start) + " lies outside the " + code.name + " space";
      return false;
    }
    core.setPc(*start);
    return true;
  }
  bool vectorLoaded = false;
  // The vector is two bytes: for 0xFFFE a segment must begin at or below it and end at 0x10000 or
  // later. The PC is then left as reset() set it.
  if (entry.resetVector)
    for (const plugin::Segment& segment : units.segments())
      if (segment.type == plugin::kSegmentData && segment.address <= *entry.resetVector &&
          segment.end() >= uint64_t(*entry.resetVector) + 2)
        vectorLoaded = true;
  uint32_t imageStart;
  // A start record outside the code space is passed over without an error, unlike a start address
  // from the user.
  if (!vectorLoaded && units.startAddress(imageStart) && imageStart < code.size) core.setPc(imageStart);
  return true;
}

}  // namespace zede::sim
