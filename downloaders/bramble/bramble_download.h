#pragma once
// A download to a PIC16C84 through the Bramble programmer: erase, program
// memory from the bytes, data EEPROM from a file, configuration word.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "busy_wait.h"
#include "port_system.h"
#include "user_messages.h"

namespace zede::downloaders {

constexpr const char kBramblePortCaption[] = "Parallel Port Access Error";
constexpr const char kBrambleNoDriver[] = "I can't find the parallel port driver.";
constexpr const char kBrambleDownloadCaption[] = "Download error";
constexpr const char kBrambleProgramError[] = "Error while writing the program memory";
constexpr const char kBrambleDataError[] = "Error while writing the data memory";

// The programmer's port: the driver's first port on the NT family, the
// first port of the BIOS table elsewhere. Null when it cannot be opened.
std::unique_ptr<PPAccess> openBramblePort(PortSystem& ports);

// 1 after the whole sequence, 0 after a failure shown through `notices`.
int brambleDownload(const char* settings, const uint8_t* bytes, size_t count, PortSystem& ports, BusyWait& wait,
                    plugin::UserMessages& notices);

}  // namespace zede::downloaders
