#include "mirra_download.h"

#include <new>
#include <string>

#include "mirra_settings.h"
#include "mirra_writer.h"

namespace zede::downloaders {

namespace {

constexpr size_t kMirraMemory = 0x8000;
// The highest address of 8K, 16K and 32K, in ascending order, which the search for the smallest
// fit relies on.
constexpr uint16_t kSizeMasks[] = {0x1FFF, 0x3FFF, 0x7FFF};

constexpr const char kTooBig[] =
    "Data to download is too big.\n"
    "The mirra cannot receive more than 32K bytes.";
constexpr const char kTooBigForEprom[] =
    "Data to download is too big for specified EPROM type.\n"
    "Choose another EPROM type (for example \"auto\") in the\n"
    "mirra download config panel (\"Emulation Setup\" sheet).";
constexpr const char kNoMemory[] = "Not enough memory to instantiate subclass of PPAccess!\n";
constexpr const char kCannotOpen[] = "Cannot open specified port!\n";

std::unique_ptr<PPAccess> openAccess(MirraAccess access, PortChoice port, PortSystem& ports) {
  if (access == MirraAccess::kAuto) access = ports.isNtFamily() ? MirraAccess::kPortix : MirraAccess::kLptDirect;
  try {
    return access == MirraAccess::kPortix ? ports.openPortix(port) : ports.openDirect(port);
  } catch (const std::bad_alloc&) {
    // The caller reports a null access as lack of memory.
    return nullptr;
  }
}

}  // namespace

// Types 1 to 3 fix the mask whatever the count. Otherwise the smallest fit is taken: 10000 bytes
// exceed 8192, so the mask is 0x3FFF. A count above 32768 still gets the largest mask, and the
// caller has to refuse it.
uint16_t mirraSizeMask(int eprom, size_t count) {
  if (eprom >= 1 && eprom <= 3) return kSizeMasks[eprom - 1];
  for (uint16_t mask : kSizeMasks)
    if (count <= size_t{mask} + 1) return mask;
  return kSizeMasks[2];
}

int mirraDownload(const char* settingsText, const uint8_t* bytes, size_t count, PortSystem& ports,
                  plugin::UserMessages& notices) {
  const MirraSettings settings = parseMirraSettings(settingsText ? settingsText : "");
  auto fail = [&](const char* text) {
    notices.show({text, kMirraErrorCaption, plugin::MessageIcon::kWarning, true});
    return 0;
  };

  const PortChoice port{settings.lpt, settings.lpt >= kMirraLowestBaseAddress};
  const uint16_t sizeMask = mirraSizeMask(static_cast<int>(settings.eprom), count);
  if (count > size_t{sizeMask} + 1) return fail(count > kMirraMemory ? kTooBig : kTooBigForEprom);

  std::unique_ptr<PPAccess> access = openAccess(settings.access, port, ports);
  if (!access) return fail(kNoMemory);
  if (access->status() != PortStatus::kReady) return fail(kCannotOpen);

  MirraWriter writer(*access);
  writer.begin(!settings.reload, settings.reset, sizeMask, uint32_t{2} << settings.reloadF);
  writer.write(0, count, bytes);
  writer.end();
  return 1;
}

}  // namespace zede::downloaders
