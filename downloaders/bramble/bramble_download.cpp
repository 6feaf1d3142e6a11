#include "bramble_download.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "bramble_settings.h"
#include "pic_programmer.h"
#include "whole_file.h"

namespace zede::downloaders {

namespace {

constexpr uint16_t kProgramWordMask = 0x3FFF;
constexpr uint16_t kDataByteMask = 0xFF;
constexpr uint16_t kConfigurationMask = 0x1F;
constexpr int kDataMemorySize = 64;
constexpr uint8_t kErasedDataByte = 0xFF;
constexpr int kIncrementsToDataMemory = 4 + 252;
constexpr int kIncrementsToConfiguration = 7;
// Program memory words: the PIC16C84 has 1K; beyond it the addresses wrap
// and later words would overwrite earlier ones after those were verified.
// For the other type the whole program address space below the
// configuration space.
constexpr size_t kProgramWords[] = {1024, 0x2000};

// The bytes as little-endian program words, or nothing when they do not
// make whole words that fit the PIC.
bool programWords(const uint8_t* bytes, size_t count, int type, std::vector<uint16_t>& words) {
  if (count % 2 != 0 || count / 2 > kProgramWords[type]) return false;
  for (size_t i = 0; i < count; i += 2) {
    uint16_t word = static_cast<uint16_t>(bytes[i] | (bytes[i + 1] << 8));
    if (word > kProgramWordMask) return false;
    words.push_back(word);
  }
  return true;
}

// The data EEPROM image: the file's first 64 bytes, the rest erased.
bool dataImage(const std::string& path, std::vector<uint8_t>& image) {
  std::vector<uint8_t> bytes;
  std::string unreadable;
  if (!files::readWholeFile(path, bytes, unreadable)) return false;
  image.assign(kDataMemorySize, kErasedDataByte);
  std::copy_n(bytes.begin(), std::min<size_t>(bytes.size(), kDataMemorySize), image.begin());
  return true;
}

void positionAt(PicProgrammer& pic, int increments) {
  pic.sendCommand(kLoadConfiguration);
  pic.sendWord(0);
  for (int i = 0; i < increments; ++i) pic.sendCommand(kIncrementAddress);
}

}  // namespace

std::unique_ptr<PPAccess> openBramblePort(PortSystem& ports) {
  std::unique_ptr<PPAccess> port;
  try {
    port = ports.isNtFamily() ? ports.openPortix({1, false}) : ports.openFirstBiosPort();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  if (port && port->status() != PortStatus::kReady) port.reset();
  return port;
}

int brambleDownload(const char* settingsText, const uint8_t* bytes, size_t count, PortSystem& ports, BusyWait& wait,
                    plugin::UserMessages& notices) {
  const BrambleSettings settings = parseBrambleSettings(settingsText ? settingsText : "", notices);
  const std::optional<int> configuration = brambleConfigurationWord(settings);
  if (!configuration) {
    char text[64];
    std::snprintf(text, sizeof text, "Unknown PIC type %d", settings.type);
    notices.show({text, kBrambleDownloadCaption, plugin::MessageIcon::kError, true});
    return 0;
  }

  std::unique_ptr<PPAccess> port = openBramblePort(ports);
  if (!port) {
    notices.show({std::string(kBrambleNoDriver) + "\n\nPlease make sure you installed it.", kBramblePortCaption,
                  plugin::MessageIcon::kError, true});
    return 0;
  }
  PicProgrammer pic(*port, wait);
  auto fail = [&](const char* text) {
    notices.show({text, kBrambleDownloadCaption, plugin::MessageIcon::kError, true});
    pic.run();
    return 0;
  };

  pic.enterProgramming();
  pic.eraseAll();

  if (!settings.wp.empty()) {
    std::vector<uint16_t> words;
    if (!programWords(bytes, count, settings.type, words)) return fail(kBrambleProgramError);
    for (uint16_t word : words) {
      if (!pic.programAndVerify(kReadProgramData, kLoadProgramData, word, kProgramWordMask))
        return fail(kBrambleProgramError);
      pic.sendCommand(kIncrementAddress);
    }
  }

  positionAt(pic, kIncrementsToDataMemory);
  if (!settings.wd.empty()) {
    std::vector<uint8_t> image;
    if (!dataImage(settings.wd, image)) return fail(kBrambleDataError);
    for (uint8_t byte : image) {
      if (!pic.programAndVerify(kReadDataMemory, kLoadDataMemory, byte, kDataByteMask))
        return fail(kBrambleDataError);
      pic.sendCommand(kIncrementAddress);
    }
  }

  positionAt(pic, kIncrementsToConfiguration);
  // Only program and data memory decide the result; a configuration word
  // that does not verify goes unreported.
  pic.programAndVerify(kReadProgramData, kLoadProgramData, static_cast<uint16_t>(*configuration), kConfigurationMask);
  pic.run();
  return 1;
}

}  // namespace zede::downloaders
