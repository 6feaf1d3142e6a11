#pragma once
// A download to the Mirra EPROM simulator: the bytes go to simulator
// addresses 0, 1, 2, ... through the port the settings name.
#include <cstddef>
#include <cstdint>

#include "port_system.h"
#include "user_messages.h"

namespace zede::downloaders {

constexpr const char kMirraErrorCaption[] = "Mirra download: Error";

// The size mask of the simulated EPROM for a download of `count` bytes.
uint16_t mirraSizeMask(int eprom, size_t count);

// 1 after the transfer, 0 after a failure shown through `notices`.
int mirraDownload(const char* settings, const uint8_t* bytes, size_t count, PortSystem& ports, plugin::UserMessages& notices);

}  // namespace zede::downloaders
