/*
 * Runs a converter core between two global memory blocks: the input block is checked and viewed,
 * the core reads or writes a MemoryImage, and the result is copied into a new block for the
 * caller. Both directions report a failure through the debugger trace and then return null.
 */
#include "converter_shell.h"

#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "global_block.h"

namespace zede::plugin {

namespace {

// The reason a conversion failed goes to the debugger: the editor only says
// "Could not convert data", and a converter shows no box of its own.
void traceFailure(const ConverterCore& core, const char* what, const std::string& reason) {
  std::string line = std::string(core.identity.name) + ": " + what + ": " + reason + "\n";
  OutputDebugStringA(line.c_str());
}

}  // namespace

ConverterCaps* fillCaps(const ConverterCore& core, ConverterCaps* caps) {
  // A null pointer is handed straight back, with nothing filled in.
  if (!caps) return caps;
  caps->format = core.identity.format;
  caps->flags = core.identity.flags;
  std::memset(caps->defaults, 0, sizeof caps->defaults);
  // Copying at most one byte less than the field leaves the zero from the memset at its end, so
  // longer defaults are cut but still terminated.
  std::strncpy(caps->defaults, core.identity.defaults, sizeof caps->defaults - 1);
  return caps;
}

HGLOBAL convertFromBlock(const ConverterCore& core, const void* lockedBlock) {
  std::string error;
  try {
    // A core without a read function marks a format that can only be written; convertToBlock
    // treats a missing write function the same way.
    if (!core.read) {
      traceFailure(core, "ConvertFrom", "this format cannot be read");
      return nullptr;
    }
    BlockView view;
    MemoryImage image;
    // The order matters: view is filled only when the block passes its checks. It points into the
    // caller's locked block, so the lock must last until the core has read it.
    if (!viewDataBlock(lockedBlock, view, error) || !core.read(view.payload, view.length, image, error)) {
      traceFailure(core, "ConvertFrom", error);
      return nullptr;
    }
    std::vector<uint8_t> payload = image.encode();
    HGLOBAL block = newDataBlock(kFormatMemoryImage, payload.data(), payload.size());
    // Null also comes back for a payload too long for the block's int32 length field, not just for
    // a failed allocation.
    if (!block) traceFailure(core, "ConvertFrom", "no memory for the image");
    return block;
  } catch (const std::exception& e) {
    traceFailure(core, "ConvertFrom", e.what());
  } catch (...) {
    traceFailure(core, "ConvertFrom", "unexpected failure");
  }
  return nullptr;
}

HGLOBAL convertToBlock(const ConverterCore& core, const void* lockedImage, const char* settings) {
  std::string error;
  try {
    if (!core.write) {
      traceFailure(core, "ConvertTo", "this format cannot be written");
      return nullptr;
    }
    MemoryImage image;
    std::vector<uint8_t> file;
    // The image is decoded in full before the core sees it, and null settings reach the core as an
    // empty string.
    if (!readImageBlock(lockedImage, image, error) ||
        !core.write(image, settings ? settings : "", file, error)) {
      traceFailure(core, "ConvertTo", error);
      return nullptr;
    }
    HGLOBAL block = newDataBlock(core.identity.format, file.data(), file.size());
    if (!block) traceFailure(core, "ConvertTo", "no memory for the output");
    return block;
  } catch (const std::exception& e) {
    traceFailure(core, "ConvertTo", e.what());
  } catch (...) {
    traceFailure(core, "ConvertTo", "unexpected failure");
  }
  return nullptr;
}

}  // namespace zede::plugin
