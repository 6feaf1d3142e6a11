#pragma once
// The Z80 core's state and the operations its instructions are made of,
// shared by the files that carry them out: the decoding and the
// instructions (z80_execute.cpp), the arithmetic (z80_alu.cpp), the
// register names (z80_registers.cpp) and the machine around them
// (z80_core.cpp).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core.h"
#include "z80_flags.h"

namespace zede::sim::z80 {

// Register file: the byte registers in the order of the opcodes' register
// fields where that helps (B C D E H L), A and F as the pair AF, then the
// index registers' halves.
enum Reg8 : uint8_t { RB, RC, RD, RE, RH, RL, RA, RF, RIXH, RIXL, RIYH, RIYL, kReg8Count };

// Which register pair stands where an instruction names HL.
enum class Index : uint8_t { HL, IX, IY };

struct Port {
  std::string name;
  uint8_t output = 0;
  bool written = false;
};

class Z80Core : public Core {
 public:
  explicit Z80Core(const MachineSetup& setup);

  std::string cpuName() const override { return "Z80"; }
  std::vector<SpaceInfo> spaces() const override { return {{"memory", 0x10000, 8}, {"io", 0x100, 8}}; }
  unsigned codeSpace() const override { return 0; }

  bool load(const plugin::MemoryImage& image, std::string& error) override;

  // Zilog: PC, I and R cleared, interrupts disabled, mode 0; the other
  // registers keep no defined value, here all ones as the chip usually shows.
  void reset() override;

  bool step() override;
  const Fault& fault() const override { return fault_; }
  BatchResult runBatch(const Batch& batch) override;
  uint32_t pc() const override { return pc_; }
  void setPc(uint32_t address) override { pc_ = uint16_t(address); }
  uint64_t cycles() const override { return cycles_; }

  std::vector<Register> registers() const override;
  bool setRegister(const std::string& name, uint32_t value) override;

  uint32_t peek(unsigned space, uint32_t address) const override {
    if (space == 0 && address <= 0xFFFF) return memory_[address];
    if (space == 1 && address <= 0xFF) return ports_[address].output;
    return 0;
  }
  void poke(unsigned space, uint32_t address, uint32_t value) override {
    if (space == 0 && address <= 0xFFFF) memory_[address] = uint8_t(value);
    if (space == 1 && address <= 0xFF) ports_[address].output = uint8_t(value);
  }

  Disassembly disassemble(uint32_t address) const override;

  const std::vector<PortChange>& portChanges() const override { return changes_; }
  std::map<std::string, uint32_t> portValues() const override;
  bool takesNamedPort(const NamedPort& port) const override { return port.space == "io" && port.address <= 0xFF; }

 private:
  // --- registers
  uint16_t pair(Reg8 high) const { return uint16_t(r_[high] << 8 | r_[high + 1]); }
  void setPair(Reg8 high, uint16_t value) {
    r_[high] = uint8_t(value >> 8);
    r_[high + 1] = uint8_t(value);
  }
  uint8_t& a() { return r_[RA]; }
  uint8_t& f() { return r_[RF]; }
  uint16_t hl() const { return pair(RH); }
  uint16_t indexRegister() const { return pair(indexHigh_); }
  void setIndexRegister(uint16_t value) { setPair(indexHigh_, value); }

  // A register field of an opcode (0-7 without 6); H and L are the index
  // register's halves under a DD or FD prefix.
  uint8_t& reg(unsigned code) { return r_[code == 4 || code == 5 ? unsigned(indexHigh_) + (code - 4) : plain(code)]; }
  // The same without the index halves: beside (IX+d), H and L are H and L.
  static unsigned plain(unsigned code) { return code == 7 ? unsigned(RA) : code; }
  // Register pairs by the opcodes' p field: BC DE HL SP.
  uint16_t rp(unsigned p) const { return p == 3 ? sp_ : p == 2 ? pair(indexHigh_) : pair(Reg8(p * 2)); }
  void setRp(unsigned p, uint16_t value) {
    if (p == 3) sp_ = value;
    else if (p == 2) setPair(indexHigh_, value);
    else setPair(Reg8(p * 2), value);
  }
  // The pairs PUSH and POP name: BC DE HL AF.
  uint16_t rp2(unsigned p) const { return p == 3 ? pair(RA) : rp(p); }
  void setRp2(unsigned p, uint16_t value) {
    if (p == 3) setPair(RA, value);
    else setRp(p, value);
  }

  // --- memory and I/O
  uint8_t fetch() { return memory_[pc_++]; }
  uint16_t fetchWord() {
    uint8_t low = fetch();
    return uint16_t(low | fetch() << 8);
  }
  uint16_t readWord(uint16_t at) const { return uint16_t(memory_[at] | memory_[uint16_t(at + 1)] << 8); }
  void writeWord(uint16_t at, uint16_t value) {
    memory_[at] = uint8_t(value);
    memory_[uint16_t(at + 1)] = uint8_t(value >> 8);
  }
  void push(uint16_t value) {
    sp_ = uint16_t(sp_ - 2);
    writeWord(sp_, value);
  }
  uint16_t pop() {
    uint16_t value = readWord(sp_);
    sp_ = uint16_t(sp_ + 2);
    return value;
  }
  // The Z80 puts a port number on the low half of the address bus.
  uint8_t in(uint16_t port) const { return inputs_[uint8_t(port)]; }
  void out(uint16_t port, uint8_t value) {
    Port& p = ports_[uint8_t(port)];
    if (p.written && p.output == value) return;
    p.output = value;
    p.written = true;
    // The I/O write cycle is the instruction's last.
    changes_.push_back({cycles_ - 1, p.name, value});
  }
  void refresh(unsigned fetches) { rr_ = uint8_t((rr_ & 0x80) | ((rr_ + fetches) & 0x7F)); }

  // --- operations
  void alu(unsigned operation, uint8_t value);
  uint8_t inc8(uint8_t v);
  uint8_t dec8(uint8_t v);
  uint8_t rotate(unsigned operation, uint8_t v);
  void add16(uint16_t value);
  void adc16(uint16_t value);
  void sbc16(uint16_t value);
  void daa();
  bool condition(unsigned cc) const;

  bool executeMain(uint8_t opcode);
  bool executeCB();
  bool executeIndexedCB(uint16_t address, uint8_t opcode);
  bool executeED(uint8_t opcode);
  void blockTransfer(int direction, bool repeat);
  void blockCompare(int direction, bool repeat);
  void blockIn(int direction, bool repeat);
  void blockOut(int direction, bool repeat);
  bool undefined(uint16_t start, unsigned length);

  bool undocumented_;
  std::array<uint8_t, 0x10000> memory_;
  std::array<Port, 256> ports_;
  std::array<uint8_t, 256> inputs_{};
  std::vector<PortChange> changes_;
  std::array<uint8_t, kReg8Count> r_{};
  std::array<uint8_t, 8> alt_{};  // B' C' D' E' H' L' A' F'
  uint16_t sp_ = 0, pc_ = 0;
  uint8_t i_ = 0, rr_ = 0, im_ = 0;
  bool iff1_ = false, iff2_ = false;
  uint64_t cycles_ = 0;
  Fault fault_;

  // Per instruction: what HL means, and where the instruction began.
  Reg8 indexHigh_ = RH;
  Index index_ = Index::HL;
  uint16_t start_ = 0;
};

}  // namespace zede::sim::z80
