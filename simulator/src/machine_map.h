#pragma once
// The user's description of the machine around the chip, one statement a
// line ("#" or ";" starts a comment):
//
//   plain memory 0x102C-0x102F   peripheral registers taken as plain memory
//   port VIA_ORB memory 0x6000   an address that is an output port
//   input PORTA 0x05             what a port's input pins read
//   undocumented                 the 6502's and Z80's undocumented opcodes
#include <string>

#include "core.h"

namespace zede::sim {

// Adds the statements of `text` to `setup`. False, with "line N: reason",
// at the first statement that cannot be read.
bool readMachineMap(const std::string& text, MachineSetup& setup, std::string& error);
bool readMachineMapFile(const std::string& path, MachineSetup& setup, std::string& error);
// False, naming the first one, when the setup names a port the core cannot
// have there (a space it has no ports in, an address past the space).
bool checkNamedPorts(const Core& core, const MachineSetup& setup, std::string& error);

}  // namespace zede::sim
