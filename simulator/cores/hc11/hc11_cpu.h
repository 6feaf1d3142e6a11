/*
 * Holds the whole state of one simulated chip: CPU registers, cycle count, a flat 64 KiB memory,
 * and a register block that answers the port queries. Opcode bytes and stack bytes travel through
 * the same read8 and write8 as data, by way of fetch8, push8 and pull8. The program counter and
 * stack pointer are 16 bits wide, so both wrap inside the one address space. A list of overwritten
 * bytes and a snapshot of the block are kept so that an instruction can be undone.
 */
#pragma once
// The 68HC11 core's class, for its own tests and the factory; everyone
// else sees it as a Core.
#include <array>
#include <cstdint>

#include "core.h"
#include "hc11_opcodes.h"
#include "hc11_register_block.h"

namespace zede::sim::hc11 {

// Each value is a one-bit mask at its place in the condition code register, so setFlag can OR it
// in or mask it out without a shift.
enum Flag : uint8_t { kS = 0x80, kX = 0x40, kH = 0x20, kI = 0x10, kN = 0x08, kZ = 0x04, kV = 0x02, kC = 0x01 };

class Hc11Core final : public Core {
 public:
  explicit Hc11Core(const MachineSetup& setup);

  std::string cpuName() const override { return "HC11"; }
  std::vector<SpaceInfo> spaces() const override { return {{"memory", 0x10000, 8}}; }
  unsigned codeSpace() const override { return 0; }
  bool load(const plugin::MemoryImage& image, std::string& error) override;
  void reset() override;
  bool step() override;
  const Fault& fault() const override { return fault_; }
  BatchResult runBatch(const Batch& batch) override;
  uint32_t pc() const override { return cpu_.pc; }
  // Keeps the low 16 bits only: 0x1F000 becomes 0xF000.
  void setPc(uint32_t address) override { cpu_.pc = uint16_t(address); }
  uint64_t cycles() const override { return cycles_; }
  std::vector<Register> registers() const override;
  bool setRegister(const std::string& name, uint32_t value) override;
  uint32_t peek(unsigned space, uint32_t address) const override;
  void poke(unsigned space, uint32_t address, uint32_t value) override;
  Disassembly disassemble(uint32_t address) const override;
  const std::vector<PortChange>& portChanges() const override { return block_.changes(); }
  std::map<std::string, uint32_t> portValues() const override { return block_.values(); }
  bool takesNamedPort(const NamedPort& port) const override {
    return port.space == "memory" && port.address <= 0xFFFF;
  }

 private:
  // D has no storage of its own; d() and setD() assemble it from a and b, so the two views cannot
  // disagree.
  struct Cpu {
    uint8_t a = 0, b = 0, ccr = 0;
    uint16_t x = 0, y = 0, sp = 0, pc = 0;
  };

  void execute(const Opcode& code, uint16_t start);
  uint16_t effectiveAddress(Mode mode);
  uint8_t operand8(const Opcode& code);
  uint16_t operand16(const Opcode& code);

  uint8_t read8(uint16_t address);
  uint16_t read16(uint16_t address);
  void write8(uint16_t address, uint8_t value);
  void write16(uint16_t address, uint16_t value);
  uint8_t fetch8() { return read8(cpu_.pc++); }
  uint16_t fetch16();
  // The stack pointer names the next free byte, so a push stores first and then decrements, while
  // pull8 increments first. With sp at 0x00FF, a push writes 0x00FF and leaves 0x00FE; the pull
  // goes back to 0x00FF and reads it.
  void push8(uint8_t value) { write8(cpu_.sp--, value); }
  void push16(uint16_t value);
  uint8_t pull8() { return read8(++cpu_.sp); }
  uint16_t pull16();
  void stackAll();
  void unmodelled(uint16_t address);
  void saveBlock();
  void logNamedPort(uint16_t address, uint8_t value);
  void failInstruction(const std::string& message);

  uint16_t d() const { return uint16_t(cpu_.a << 8 | cpu_.b); }
  void setD(uint16_t value) { cpu_.a = uint8_t(value >> 8); cpu_.b = uint8_t(value); }
  // Any target but kAccB yields A, kMemory included, so memory operands must be told apart before
  // this is called.
  uint8_t& accumulator(uint8_t target) { return target == kAccB ? cpu_.b : cpu_.a; }
  void setFlag(uint8_t flag, bool on) { cpu_.ccr = on ? (cpu_.ccr | flag) : (cpu_.ccr & ~flag); }
  void setNZ8(uint8_t value);
  void setNZ16(uint16_t value);
  uint8_t add8(uint8_t left, uint8_t right, bool carry);
  uint8_t sub8(uint8_t left, uint8_t right, bool borrow);
  uint16_t add16(uint16_t left, uint16_t right);
  uint16_t sub16(uint16_t left, uint16_t right);
  uint8_t modify(Op op, uint8_t value);
  bool condition(uint8_t which) const;

  Cpu cpu_;
  uint64_t cycles_ = 0;
  uint64_t writeCycle_ = 0;  // when the present instruction's writes land
  std::array<uint8_t, 0x10000> memory_{};
  RegisterBlock block_;
  // Addresses outside the block that the user's map names as ports.
  std::vector<NamedPort> namedPorts_;
  // One flag for each address, beside the list that holds the ports themselves.
  std::vector<bool> isNamedPort_ = std::vector<bool>(0x10000, false);
  Fault fault_;

  // An instruction that faults leaves everything as it found it: the
  // memory bytes it wrote, in order, and the register block as it was.
  struct Written {
    // When one address is written twice, the earlier entry holds the byte to bring back, so
    // entries have to be undone from last to first.
    uint16_t address;
    uint8_t old;
  };
  // The longest run of writes on this chip is the nine bytes that SWI and WAI stack (PC, Y, X, A,
  // B and CCR), which fits.
  static constexpr unsigned kMaxWrites = 16;
  std::array<Written, kMaxWrites> written_{};
  unsigned writtenCount_ = 0;
  bool blockSaved_ = false;
  RegisterBlock::Snapshot blockBefore_{};
  bool failed_ = false;
};

}  // namespace zede::sim::hc11
