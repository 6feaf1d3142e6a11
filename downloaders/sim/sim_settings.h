#pragma once
// The simulator download's settings string: the processor first, then
// words of the form key=value, in any order:
//
//   HC11 cycles=2100000 until=0xE00A start=0xE000 load=0x0000
//        port=LED,memory,0x6000 plain=memory,0x102C-0x102F input=PORTA,0x05
//        undocumented list="$(workpath)\$(srcfile).LST"
//
// cycles and until are the stop conditions of a run (a run without either
// stops after kDefaultCycles); start overrides where the program starts;
// load is where a binary image goes; port, plain, input and undocumented
// describe the machine around the chip; list names the listing of the same
// build, so that the window can show the source line of each instruction.
// A value holding blanks is written in double quotes.
#include <cstdint>
#include <optional>
#include <string>

#include "core.h"

namespace zede::downloaders {

struct SimSettings {
  std::string cpu = "HC11";
  std::optional<uint64_t> cycles;
  std::optional<uint32_t> until;
  std::optional<uint32_t> start;
  std::optional<uint32_t> load;
  sim::MachineSetup machine;
  std::string listing;
};

// A run that names no stop condition ends here, so that firmware that loops
// for ever (as firmware does) still ends a build.
constexpr uint64_t kDefaultCycles = 10000000;

// The longest settings string the editor keeps.
constexpr size_t kMaxSettings = 255;

// False, with the reason, for a word that is not understood: a download
// never runs on settings it only half read.
bool readSimSettings(const std::string& text, SimSettings& settings, std::string& error);

// The string form, as readSimSettings reads it back.
std::string writeSimSettings(const SimSettings& settings);

// The word that names the listing, quoted when the path holds blanks.
std::string listingWord(const std::string& path);

// The machine words alone ("port=... plain=... input=... undocumented"),
// for the settings page's one field of them; read back by readMachineWords.
std::string writeMachineWords(const sim::MachineSetup& machine);
bool readMachineWords(const std::string& text, sim::MachineSetup& machine, std::string& error);

}  // namespace zede::downloaders
