// The simulator download's readers on any text: settings that read are
// written in a form that reads back to the same string, and the listing
// reader takes the same bytes as a listing.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "listing_lines.h"
#include "sim_settings.h"

using namespace zede::downloaders;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  readListingLines(text);
  SimSettings settings;
  std::string error;
  if (!readSimSettings(text, settings, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  const std::string written = writeSimSettings(settings);
  SimSettings back;
  if (!readSimSettings(written, back, error) || writeSimSettings(back) != written) std::abort();
  zede::sim::MachineSetup machine;
  const std::string words = writeMachineWords(settings.machine);
  if (!readMachineWords(words, machine, error) || writeMachineWords(machine) != words) std::abort();
  return 0;
}
