#pragma once
// What every processor core offers the runner, the console front end and the
// editor's window: one instruction at a time, the state to show, and a fault
// that says where the model ends instead of guessing. A core owns its chip's
// memory spaces and its ports; nothing here is shared between two cores, so
// one process may run any number of machines.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "address_set.h"

namespace zede::plugin {
class MemoryImage;
}

namespace zede::sim {

// One memory space as the manufacturer names it: "memory" on the HC11 and
// the 6502; "memory" and "io" on the Z80; "code", "iram", "sfr", "xram" on
// the 8051 (bit space is a view of iram and sfr, not a space of its own);
// "program" (14-bit words) and "file" on the PIC16C84.
struct SpaceInfo {
  std::string name;
  uint32_t size = 0;       // in units
  unsigned unitBits = 8;   // 8, or 14 for the PIC's program words
};

// A register or flag as the manufacturer writes it ("A", "CCR", "PC", "C").
// Flags are registers of one bit, listed after the register they live in.
struct Register {
  std::string name;
  uint32_t value = 0;
  unsigned bits = 8;
};

// What the user says of the machine beyond the chip itself.
struct PlainRange {
  std::string space;        // a SpaceInfo name
  uint32_t from = 0, to = 0;  // inclusive
};
struct NamedPort {          // an address that is a port (the 6502 has no ports of its own)
  std::string name;
  std::string space;
  uint32_t address = 0;
};
struct MachineSetup {
  // Peripheral registers the user wants treated as plain memory instead of
  // the fault "unmodelled register NAME at ADDRESS".
  std::vector<PlainRange> plain;
  std::vector<NamedPort> ports;
  // What a port's pins read where they are inputs, by port name ("PORTA",
  // "P1", "IN 0x10"); a port not named reads 0 on its input pins.
  std::map<std::string, uint32_t> inputs;
  // The 6502's and Z80's undocumented opcodes; off, each is a fault.
  bool undocumented = false;
};

// A change of what a port drives on its pins.
struct PortChange {
  uint64_t cycle = 0;
  std::string port;
  uint32_t value = 0;
};

struct Fault {
  // "undefined opcode 0x02 at 0xE003", "unmodelled register SCCR1 at 0x102C",
  // "stack overflow at 0x0012" ...: the whole line the user sees.
  std::string message;
  uint32_t address = 0;     // where the faulting instruction starts
};

struct Disassembly {
  uint32_t length = 1;      // in units of the code space
  std::string text;         // as the manufacturer writes it: "LDAA #$40", "MOV A,#40H"
  bool isCall = false;      // for "step over a call": execution resumes at address + length
};

// Many instructions in one call, so that the loop of a long run stays in
// the core, where nothing between two instructions is an indirect call.
// Between two instructions the core stops as soon as any of these holds;
// the caller decides what the stop means, asking the core as it would after
// a single step.
struct Batch {
  uint64_t steps = 1;              // at most this many instructions
  uint64_t cycleLimit = ~uint64_t(0);  // the cycle count reaches this
  const AddressSet* stops = nullptr;   // the PC reaches one of these
};
struct BatchResult {
  uint64_t steps = 0;    // instructions completed
  bool faulted = false;  // the next one faulted, as step() would have said
};

class Core {
 public:
  virtual ~Core() = default;

  virtual std::string cpuName() const = 0;   // "HC11", "6502", "Z80", "8051", "PIC16C84"
  virtual std::vector<SpaceInfo> spaces() const = 0;
  // The space instructions are fetched from (index into spaces()).
  virtual unsigned codeSpace() const = 0;

  // Puts the image's data records into the code space (the units of the
  // image's addresses are the code space's units). False, with the reason,
  // when a record lies outside it.
  virtual bool load(const plugin::MemoryImage& image, std::string& error) = 0;

  // The state after a power-on reset: registers and ports as the
  // manufacturer gives them, the PC from the reset vector where the chip has
  // one (HC11 0xFFFE, 6502 0xFFFC), else its reset address. Memory keeps
  // what was loaded; the cycle count and port log start again.
  virtual void reset() = 0;

  // Executes one instruction. False when it faulted: the state is as before
  // the instruction and fault() says why.
  virtual bool step() = 0;
  virtual const Fault& fault() const = 0;
  // Steps until the batch says stop or an instruction faults; every core
  // answers with runSteps() below over its own step().
  virtual BatchResult runBatch(const Batch& batch) = 0;

  virtual uint32_t pc() const = 0;
  virtual void setPc(uint32_t address) = 0;
  // Cycles since reset in the unit of the manufacturer's tables: E-clock
  // cycles (HC11), cycles (6502), T-states (Z80), machine cycles (8051),
  // instruction cycles (PIC).
  virtual uint64_t cycles() const = 0;

  virtual std::vector<Register> registers() const = 0;
  // False when the core has no register of that name or the value does not fit.
  virtual bool setRegister(const std::string& name, uint32_t value) = 0;

  // Debugger access to a space: no side effect, no fault, no port change.
  virtual uint32_t peek(unsigned space, uint32_t address) const = 0;
  virtual void poke(unsigned space, uint32_t address, uint32_t value) = 0;

  virtual Disassembly disassemble(uint32_t address) const = 0;

  // Every change of a port's output since reset, in order.
  virtual const std::vector<PortChange>& portChanges() const = 0;
  // The ports' present output values, by name, for a window to show.
  virtual std::map<std::string, uint32_t> portValues() const = 0;
  // Whether the map may name this address a port: the chips with ports of
  // their own (8051, PIC) take none, so a `port` line for them is refused
  // rather than dropped.
  virtual bool takesNamedPort(const NamedPort&) const { return false; }
};

// The loop of runBatch() for a core class whose step(), pc() and cycles()
// the compiler can see: called by their class's name, they are inlined. The
// limits are copied out of the batch first: a core's byte stores might
// alias them, and they would be read again after every instruction.
template <class CoreClass>
BatchResult runSteps(CoreClass& core, const Batch& batch) {
  const uint64_t steps = batch.steps, cycleLimit = batch.cycleLimit;
  const AddressSet* stops = batch.stops && !batch.stops->empty() ? batch.stops : nullptr;
  uint64_t done = 0;
  while (done < steps) {
    if (!core.CoreClass::step()) return {done, true};
    ++done;
    if (core.CoreClass::cycles() >= cycleLimit || (stops && stops->contains(core.CoreClass::pc()))) break;
  }
  return {done, false};
}

}  // namespace zede::sim
