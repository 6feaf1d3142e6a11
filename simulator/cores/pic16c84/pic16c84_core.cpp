/*
 * Simulates a PIC16C84 one instruction at a time. Program words arrive through load or poke and
 * are decoded as they are stored; a batch then calls execute, which takes the decoded word at the
 * PC, resolves its file address and goes through read and write to the registers. Those two pick a
 * register's behaviour from a table of kinds, while the bytes sit in one array indexed by storage
 * address. The PC and the cycle count change last in execute, so an instruction that throws an
 * access fault leaves both where they were.
 */
#include "pic16c84_core.h"

#include <array>
#include <utility>

#include "access_fault.h"
#include "memory_image.h"
#include "pic16c84_files.h"
#include "pic16c84_instructions.h"

namespace zede::sim {
namespace {

using namespace pic16c84;

constexpr unsigned kProgramWords = 0x400;
constexpr unsigned kStackLevels = 8;
// The PC has 13 bits but the program only 0x400 words, so fetches wrap: address 0x400 runs word 0.
constexpr uint16_t kPcMask = 0x1FFF;
constexpr uint8_t kIrp = 0x80, kRp1 = 0x40;
// The words above the program that a programmer, not the program, reads:
// the ID locations and the configuration word.
constexpr unsigned kConfigurationFirst = 0x2000, kConfigurationLast = 0x2007;

// latch and tris are file addresses; mask has a one for each pin the port has.
struct Port {
  const char* name;
  uint8_t latch, tris, mask;
};
constexpr Port kPorts[2] = {{"PORTA", kPortA, kTrisA, 0x1F}, {"PORTB", kPortB, kTrisB, 0xFF}};

// The order must match the list spaces() returns, since callers pass these as indexes.
enum SpaceIndex : unsigned { kProgram, kFile };

class Pic16c84Core final : public Core {
 public:
  explicit Pic16c84Core(const MachineSetup& setup) {
    // Copied for each core, because the plain ranges below change kinds for this core alone.
    for (unsigned a = 0; a < 0x100; ++a) kind_[a] = fileRegister(uint8_t(a)).kind, storage_[a] = fileRegister(uint8_t(a)).storage;
    // A register mapped as plain memory is plain at every address it has.
    for (const PlainRange& range : setup.plain) {
      if (range.space != "file") continue;
      for (uint32_t a = range.from; a <= range.to && a < 0x100; ++a) {
        // Matching by storage finds every mirror of the register. Only unmodelled and
        // unimplemented addresses turn into RAM; a register with a behaviour, such as STATUS or a
        // port, keeps it even inside a plain range.
        const uint8_t storage = fileRegister(uint8_t(a)).storage;
        for (unsigned b = 0; b < 0x100; ++b)
          if (fileRegister(uint8_t(b)).storage == storage &&
              (kind_[b] == FileKind::Unmodelled || kind_[b] == FileKind::Unimplemented))
            kind_[b] = FileKind::General;
      }
    }
    for (unsigned i = 0; i < 2; ++i) {
      auto input = setup.inputs.find(kPorts[i].name);
      // A port without a setting reads 0 on its input pins.
      input_[i] = input == setup.inputs.end() ? 0 : uint8_t(input->second);
    }
    reset();
  }

  std::string cpuName() const override { return "PIC16C84"; }
  std::vector<SpaceInfo> spaces() const override { return {{"program", kProgramWords, 14}, {"file", 0x100, 8}}; }
  unsigned codeSpace() const override { return kProgram; }

  // An image addresses words; its data carries each 14-bit word as two
  // bytes, low byte first, as the object formats do.
  bool load(const plugin::MemoryImage& image, std::string& error) override {
    // Works on a copy, so an image refused halfway leaves the core's program unchanged. Words the
    // image does not mention keep their old value.
    std::array<uint16_t, kProgramWords> words = program_;
    std::array<bool, kProgramWords> touched{};
    for (const plugin::Segment& segment : image.segments()) {
      if (segment.type != plugin::kSegmentData) continue;
      if (segment.data.size() % 2) {
        error = "the data at word " + hexText(segment.address, 1) + " ends in half a word";
        return false;
      }
      for (size_t i = 0; i < segment.data.size(); i += 2) {
        // Segment addresses count words and i counts bytes: byte 6 of a segment at 0x10 belongs to
        // word 0x13.
        const uint64_t word = uint64_t(segment.address) + i / 2;
        // ID and configuration words are accepted but not stored, as nothing here executes them.
        if (word >= kConfigurationFirst && word <= kConfigurationLast) continue;
        if (word >= kProgramWords) {
          error = "data at word " + hexText(word, 1) + " lies outside the PIC16C84's 1K words of program memory";
          return false;
        }
        // Bytes 0xA0, 0x30 make the word 0x30A0.
        words[word] = uint16_t(segment.data[i] | segment.data[i + 1] << 8);
        touched[word] = true;
      }
    }
    // Checked after all segments are merged, so where segments overlap only the last value counts.
    for (unsigned w = 0; w < kProgramWords; ++w)
      if (touched[w] && words[w] > 0x3FFF) {
        error = hexText(words[w], 4) + " at word " + hexText(w, 3) + " is wider than 14 bits";
        return false;
      }
    for (unsigned w = 0; w < kProgramWords; ++w) setWord(w, words[w]);
    return true;
  }

  // General RAM, the program and the last fault survive a reset. Registers are set directly rather
  // than through write, so no port change is recorded.
  void reset() override {
    w_ = 0;
    file_[kStatus] = kTo | kPd;
    file_[kFsr] = 0;
    file_[kPclath] = 0;
    file_[kPortA] = file_[kPortB] = 0;
    // All ones make every pin an input, so both ports drive nothing after a reset.
    file_[kTrisA] = 0x1F;
    file_[kTrisB] = 0xFF;
    file_[kOption] = 0xFF;
    file_[kIntcon] = 0;
    file_[0x01] = file_[0x08] = file_[0x09] = file_[0x88] = file_[0x89] = 0;
    pc_ = 0;
    depth_ = 0;
    asleep_ = false;
    pclWritten_ = false;
    cycles_ = 0;
    changes_.clear();
  }

  // Shares the batch path, so single steps and batches fault in the same way.
  bool step() override { return !runBatch(Batch{}).faulted; }
  const Fault& fault() const override { return fault_; }
  // SLEEP itself completes and moves the PC on; it is the following step that faults here, and
  // keeps faulting until reset() clears asleep_.
  BatchResult runBatch(const Batch& batch) override {
    return runThrowingSteps(*this, batch, fault_, [this] {
      if (asleep_) throwAccessFault("asleep at " + hexText(pc_, 3) + ": no wake-up (reset, watchdog, interrupt) is modelled");
      execute(pc_);
    });
  }

  uint32_t pc() const override { return pc_; }
  // Extra bits are dropped here, whereas setRegister("PC") refuses a value above 0x1FFF.
  void setPc(uint32_t address) override { pc_ = uint16_t(address & kPcMask); }
  uint64_t cycles() const override { return cycles_; }

  std::vector<Register> registers() const override {
    const uint8_t status = file_[kStatus];
    std::vector<Register> out = {{"W", w_, 8}, {"STATUS", status, 8}};
    for (const auto& [name, mask] : kFlags) out.push_back({name, (status & mask) ? 1u : 0u, 1});
    out.push_back({"FSR", file_[kFsr], 8});
    out.push_back({"PCLATH", file_[kPclath], 5});
    out.push_back({"PC", pc_, 13});
    return out;
  }

  // Returns false and changes nothing for an unknown name or a value too wide for the register. It
  // stores past write, so a debugger can change TO and PD, which a program's own write to STATUS
  // cannot.
  bool setRegister(const std::string& name, uint32_t value) override {
    if (name == "PC") {
      if (value > kPcMask) return false;
      pc_ = uint16_t(value);
      return true;
    }
    if (name == "W" || name == "STATUS" || name == "FSR" || name == "PCLATH") {
      if (value > (name == "PCLATH" ? 0x1Fu : 0xFFu)) return false;
      if (name == "W") w_ = uint8_t(value);
      else file_[name == "STATUS" ? kStatus : name == "FSR" ? kFsr : kPclath] = uint8_t(value);
      return true;
    }
    for (const auto& [flag, mask] : kFlags)
      if (name == flag) {
        if (value > 1) return false;
        // Changes the one flag and keeps the other seven bits of STATUS.
        file_[kStatus] = uint8_t(value ? file_[kStatus] | mask : file_[kStatus] & ~mask);
        return true;
      }
    return false;
  }

  // Has no side effects and does not fault: an unmodelled register gives its stored byte, and a
  // port gives its latch rather than its pins. PCL is the low byte of the current PC, not of the
  // next one as an instruction reads it.
  uint32_t peek(unsigned space, uint32_t address) const override {
    if (space == kProgram) return address < kProgramWords ? program_[address] : 0;
    if (space != kFile || address > 0xFF) return 0;
    const FileRegister& reg = fileRegister(uint8_t(address));
    if (reg.kind == FileKind::Pcl) return pc_ & 0xFF;
    // Tests kind_ and not the table, so that an address mapped as plain memory shows its contents.
    if (kind_[address] == FileKind::Unimplemented || reg.kind == FileKind::Indirect) return 0;
    return file_[reg.storage];
  }
  // Addresses outside a space are ignored. Poking a port stores the latch without recording a port
  // change.
  void poke(unsigned space, uint32_t address, uint32_t value) override {
    if (space == kProgram) {
      if (address < kProgramWords) setWord(address, uint16_t(value & 0x3FFF));
    } else if (space == kFile && address <= 0xFF) {
      const FileRegister& reg = fileRegister(uint8_t(address));
      // Acts at once and keeps the upper five bits without using PCLATH: PC 0x1234 poked with 0x56
      // becomes 0x1256.
      if (reg.kind == FileKind::Pcl) pc_ = uint16_t((pc_ & 0x1F00) | (value & 0xFF));
      else if (kind_[address] != FileKind::Unimplemented && reg.kind != FileKind::Indirect)
        file_[reg.storage] = uint8_t(reg.kind == FileKind::Pclath ? value & 0x1F : value);
    }
  }

  Disassembly disassemble(uint32_t address) const override {
    const uint16_t word = program_[address % kProgramWords];
    // RP0 as it stands now chooses the bank for register names. The last value is true for CALL
    // words only: 0x2005 masks to 0x2000, but the GOTO 0x2804 masks to 0x2800.
    return {1, pic16c84::disassemble(word, file_[kStatus] & kRp0), (word & 0x3800) == 0x2000};
  }

  const std::vector<PortChange>& portChanges() const override { return changes_; }
  std::map<std::string, uint32_t> portValues() const override {
    std::map<std::string, uint32_t> out;
    for (unsigned i = 0; i < 2; ++i) out[kPorts[i].name] = output(i);
    return out;
  }

 private:
  static constexpr std::pair<const char*, uint8_t> kFlags[] = {
      {"IRP", kIrp}, {"RP1", kRp1}, {"RP0", kRp0}, {"TO", kTo}, {"PD", kPd}, {"Z", kZ}, {"DC", kDc}, {"C", kC}};

  // What the chip drives; input pins count as 0. Latch 0xF5 with TRISB 0x0F gives 0xF0.
  uint8_t output(unsigned port) const {
    const Port& p = kPorts[port];
    return uint8_t(file_[p.latch] & ~file_[p.tris] & p.mask);
  }
  // What an instruction reads: the latch on output pins, the outside level on input pins. Latch
  // 0xF5, TRISB 0x0F and input 0x0A give 0xFA.
  uint8_t pins(unsigned port) const {
    const Port& p = kPorts[port];
    return uint8_t(((file_[p.latch] & ~file_[p.tris]) | (input_[port] & file_[p.tris])) & p.mask);
  }

  // The address an instruction's 7-bit field reaches: RP0 picks the bank,
  // INDF goes through FSR, whose bit 7 picks it instead.
  uint8_t resolve(uint8_t f) const {
    const uint8_t address = uint8_t(((file_[kStatus] & kRp0) ? 0x80 : 0) | f);
    // FSR replaces the whole address, bank included. If it points at INDF in turn, the result is
    // still of kind Indirect, which reads as 0 and ignores writes.
    return kind_[address] == FileKind::Indirect ? file_[kFsr] : address;
  }

  [[noreturn]] void unmodelled(uint8_t address) const {
    throwAccessFault(std::string("unmodelled register ") + fileRegister(address).name + " at " + hexText(address, 2));
  }

  // RAM inline, the registers with a behaviour of their own out of the
  // instructions' way: most accesses are to RAM.
  uint8_t read(uint8_t address) const {
    return kind_[address] == FileKind::General ? file_[storage_[address]] : readRegister(address);
  }
  [[gnu::noinline]] uint8_t readRegister(uint8_t address) const {
    switch (kind_[address]) {
      case FileKind::Unimplemented:
      case FileKind::Indirect: return 0;  // INDF through FSR pointing at INDF
      case FileKind::Pcl: return uint8_t(pc_ + 1);  // the PC has moved on to the next word
      case FileKind::PortA: return pins(0);
      case FileKind::PortB: return pins(1);
      case FileKind::Unmodelled: unmodelled(address);
      default: return file_[storage_[address]];
    }
  }

  // `keep`: the STATUS bits the write may not change. An instruction that
  // sets flags keeps Z, DC and C from its result; TO and PD are read-only.
  void write(uint8_t address, uint8_t value, uint8_t keep = 0) {
    if (kind_[address] == FileKind::General) file_[storage_[address]] = value;
    else writeRegister(address, value, keep);
  }
  [[gnu::noinline]] void writeRegister(uint8_t address, uint8_t value, uint8_t keep) {
    switch (kind_[address]) {
      case FileKind::Unimplemented:
      case FileKind::Indirect: return;
      // The jump waits until execute has finished the instruction, where PCLATH supplies the upper
      // bits.
      case FileKind::Pcl: pclWritten_ = true, pclValue_ = value; return;
      case FileKind::Status: {
        // CLRF STATUS, for example, keeps Z, DC and C as well, so it clears only IRP, RP1 and RP0
        // here; execute then sets Z.
        const uint8_t fixed = keep | kTo | kPd;
        file_[kStatus] = uint8_t((value & ~fixed) | (file_[kStatus] & fixed));
        return;
      }
      case FileKind::PortA: writePort(0, kPortA, value); return;
      case FileKind::PortB: writePort(1, kPortB, value); return;
      case FileKind::TrisA: writePort(0, kTrisA, value); return;
      case FileKind::TrisB: writePort(1, kTrisB, value); return;
      case FileKind::Pclath: file_[kPclath] = value & 0x1F; return;  // "---0 0000": three bits unimplemented
      case FileKind::Unmodelled: unmodelled(address);
      default: file_[storage_[address]] = value; return;
    }
  }
  // Serves both latch and TRIS writes, since either can alter what the pins drive: TRISB going
  // from 0xFF to 0 over a latch of 0x81 records 0x81. A write that leaves the output the same
  // records nothing. The time is the cycle count before the current instruction.
  void writePort(unsigned port, uint8_t address, uint8_t value) {
    const uint8_t before = output(port);
    file_[address] = value & kPorts[port].mask;  // PORTA and TRISA have five bits
    const uint8_t after = output(port);
    if (after != before) changes_.push_back({cycles_, kPorts[port].name, after});
  }

  // Eight return addresses fit; a ninth nested call faults instead of overwriting the oldest. `at`
  // serves only the message.
  void push(uint16_t address, uint16_t at) {
    if (depth_ == kStackLevels) throwAccessFault("stack overflow at " + hexText(at, 3));
    stack_[depth_++] = address;
  }
  uint16_t pop(uint16_t at) {
    if (depth_ == 0) throwAccessFault("stack underflow at " + hexText(at, 3));
    return stack_[--depth_];
  }

  // Inlined into the loop of a batch: a call an instruction costs a fifth
  // of this core's time.
  [[gnu::always_inline]] inline void execute(uint16_t at);

  // Each word decoded once, when it is loaded or poked.
  struct Decoded {
    Op op = Op::Nop;
    uint8_t f = 0;        // the 7-bit file address, or TRIS's port
    bool toFile = false;  // d
    uint8_t bit = 1;      // 1 << b
    uint16_t k = 0;       // literal or address
  };
  static Decoded decodeWord(uint16_t word) {
    const Instruction* instruction = decode(word);
    Decoded d;
    // An undefined word may be loaded; it faults only when it is executed.
    d.op = instruction ? instruction->op : Op::Undefined;
    d.f = uint8_t(word & 0x7F);
    d.toFile = word & 0x80;
    // In BTFSC 0x11,0 (0x1811) bits 7 to 9 are 0, giving the mask 1.
    d.bit = uint8_t(1u << ((word >> 7) & 7));
    // CALL and GOTO carry 11 address bits, the literal instructions 8.
    d.k = uint16_t(d.op == Op::Call || d.op == Op::Goto ? word & 0x7FF : word & 0xFF);
    return d;
  }
  // The only place that changes the program, so the words and their decoded form cannot drift
  // apart.
  void setWord(unsigned address, uint16_t word) {
    program_[address] = word;
    decoded_[address] = decodeWord(word);
  }

  std::array<uint16_t, kProgramWords> program_{};
  // The default entry is a NOP, which is also what the initial zero words decode to.
  std::array<Decoded, kProgramWords> decoded_{};
  std::array<uint8_t, 0x100> file_{};  // by storage address: bank 1 mirrors live at bank 0's
  // By full address, unlike file_; may differ from the shared table where plain memory was mapped.
  std::array<FileKind, 0x100> kind_{};
  std::array<uint8_t, 0x100> storage_{};  // the data sheet's map, kept here for the hot path
  std::array<uint16_t, kStackLevels> stack_{};
  // The number of return addresses held, and the index of the next free slot.
  unsigned depth_ = 0;
  uint8_t input_[2] = {};
  uint8_t w_ = 0;
  // Holds the address of the running instruction until execute ends; a read of PCL relies on that.
  uint16_t pc_ = 0;
  bool asleep_ = false;
  // A write to PCL is the last access of its instruction: no fault can
  // leave the mark set for the next one.
  bool pclWritten_ = false;
  // Has a meaning only while pclWritten_ is set.
  uint8_t pclValue_ = 0;
  uint64_t cycles_ = 0;
  Fault fault_;
  // Grows with each output change until reset() empties it.
  std::vector<PortChange> changes_;
};

inline void Pic16c84Core::execute(uint16_t at) {
  const Decoded& d = decoded_[at % kProgramWords];
  uint16_t next = uint16_t((at + 1) & kPcMask);
  unsigned cycles = 1;
  constexpr uint8_t kAll = kZ | kDc | kC;
  // The flags before the instruction; the rotates take their carry in from here.
  uint8_t status = file_[kStatus];

  // A file instruction: the result goes to W or back to the register; the
  // flags it sets are kept from a write to STATUS, and set afterwards.
  const auto result = [&](uint8_t address, uint8_t value, uint8_t flags) {
    if (d.toFile) write(address, value, flags);
    else w_ = value;
  };
  // Stores past write, which would protect TO and PD, because SLEEP and CLRWDT must change them.
  const auto flags = [&](uint8_t mask, uint8_t set) {
    file_[kStatus] = uint8_t((file_[kStatus] & ~mask) | set);
  };
  const auto zero = [](uint8_t value) { return value == 0 ? kZ : 0; };
  const auto skipIf = [&](bool condition) {
    // The skipped word costs a second cycle.
    if (condition) next = uint16_t((next + 1) & kPcMask), cycles = 2;
  };
  // C and DC of a subtraction are "no borrow".
  const auto addFlags = [&](uint8_t a, uint8_t b) {
    const uint8_t sum = uint8_t(a + b);
    return uint8_t((a + b > 0xFF ? kC : 0) | ((a & 0x0F) + (b & 0x0F) > 0x0F ? kDc : 0) | zero(sum));
  };
  // 0x20 - 0x01 sets C, as the byte needs no borrow, and clears DC, as the low digit 0 is below 1.
  const auto subtractFlags = [&](uint8_t from, uint8_t value) {
    return uint8_t((from >= value ? kC : 0) | ((from & 0x0F) >= (value & 0x0F) ? kDc : 0) | zero(uint8_t(from - value)));
  };
  // The operations on a file register that set Z alone.
  const auto zeroFlagged = [&](auto operation) {
    // Resolved once, so the read and the write back reach the same register even through INDF.
    const uint8_t address = resolve(d.f), value = operation(read(address), w_);
    result(address, value, kAll), flags(kZ, zero(value));
  };
  const auto skipOnZero = [&](uint8_t change) {
    // Adding 0xFF counts down modulo 256: 1 becomes 0 and skips, 0 becomes 0xFF and does not. No
    // flag changes.
    const uint8_t address = resolve(d.f), value = uint8_t(read(address) + change);
    result(address, value, 0), skipIf(value == 0);
  };

  switch (d.op) {
    case Op::Nop: break;
    case Op::Return: next = pop(at), cycles = 2; break;
    case Op::Retfie:
      if (depth_ == 0) pop(at);  // faults before INTCON changes
      write(kIntcon, uint8_t(read(kIntcon) | 0x80));  // GIE on again
      next = pop(at), cycles = 2;
      break;
    // A fixed address, so OPTION works whatever bank RP0 selects; TRIS below does the same.
    case Op::Option: write(kOption, w_); break;
    // Clears PD and sets TO, the mark of sleep entered by instruction.
    case Op::Sleep: flags(kPd | kTo, kTo), asleep_ = true; break;
    case Op::Clrwdt: flags(kPd | kTo, kPd | kTo); break;
    case Op::Tris: write(uint8_t(0x80 | (d.f & 0x07)), w_); break;
    case Op::Movwf: write(resolve(d.f), w_); break;
    case Op::Clrw: w_ = 0, flags(kZ, kZ); break;
    case Op::Clrf: write(resolve(d.f), 0, kAll), flags(kZ, kZ); break;
    case Op::Subwf: {
      const uint8_t address = resolve(d.f), f = read(address);
      const uint8_t set = subtractFlags(f, w_);  // before the result may replace W
      result(address, uint8_t(f - w_), kAll), flags(kAll, set);
      break;
    }
    // With PCL as the target this is the usual table jump: at 0x010 with W = 3 it reads 0x11 and
    // writes 0x14, and with PCLATH 0 execution goes on at 0x014.
    case Op::Addwf: {
      const uint8_t address = resolve(d.f), f = read(address);
      const uint8_t set = addFlags(f, w_);
      result(address, uint8_t(f + w_), kAll), flags(kAll, set);
      break;
    }
    case Op::Decf: zeroFlagged([](uint8_t f, uint8_t) { return uint8_t(f - 1); }); break;
    case Op::Iorwf: zeroFlagged([](uint8_t f, uint8_t w) { return uint8_t(f | w); }); break;
    case Op::Andwf: zeroFlagged([](uint8_t f, uint8_t w) { return uint8_t(f & w); }); break;
    case Op::Xorwf: zeroFlagged([](uint8_t f, uint8_t w) { return uint8_t(f ^ w); }); break;
    case Op::Movf: zeroFlagged([](uint8_t f, uint8_t) { return f; }); break;
    case Op::Comf: zeroFlagged([](uint8_t f, uint8_t) { return uint8_t(~f); }); break;
    case Op::Incf: zeroFlagged([](uint8_t f, uint8_t) { return uint8_t(f + 1); }); break;
    case Op::Decfsz: skipOnZero(uint8_t(-1)); break;
    case Op::Incfsz: skipOnZero(1); break;
    // Rotates through nine bits, C included: 0x01 with C set gives 0x80, and C stays set.
    case Op::Rrf: {
      const uint8_t address = resolve(d.f), f = read(address);
      result(address, uint8_t(f >> 1 | ((status & kC) ? 0x80 : 0)), kAll), flags(kC, (f & 1) ? kC : 0);
      break;
    }
    case Op::Rlf: {
      const uint8_t address = resolve(d.f), f = read(address);
      // 0x80 with C clear gives 0 and sets C; Z is not touched.
      result(address, uint8_t(f << 1 | ((status & kC) ? 1 : 0)), kAll), flags(kC, (f & 0x80) ? kC : 0);
      break;
    }
    case Op::Swapf: {
      const uint8_t address = resolve(d.f), f = read(address);
      result(address, uint8_t(f << 4 | f >> 4), 0);
      break;
    }
    // BCF and BSF read the pins of a port and write its latch, as the chip does.
    case Op::Bcf: { const uint8_t address = resolve(d.f); write(address, uint8_t(read(address) & ~d.bit)); break; }
    // The write back covers the whole port: with TRISB 0x01, latch 0 and a high level on pin 0,
    // setting bit 7 stores 0x81, so bit 0 of the latch changes too.
    case Op::Bsf: { const uint8_t address = resolve(d.f); write(address, uint8_t(read(address) | d.bit)); break; }
    case Op::Btfsc: skipIf(!(read(resolve(d.f)) & d.bit)); break;
    case Op::Btfss: skipIf(read(resolve(d.f)) & d.bit); break;
    case Op::Call:
      // next is still the word after the CALL here, so it must be pushed before the target
      // replaces it.
      push(next, at);
      // PCLATH bits 3 and 4 go above the 11-bit address: PCLATH 0x08 and k 0x123 give 0x0923.
      next = uint16_t((file_[kPclath] & 0x18) << 8 | d.k), cycles = 2;
      break;
    case Op::Goto: next = uint16_t((file_[kPclath] & 0x18) << 8 | d.k), cycles = 2; break;
    case Op::Movlw: w_ = uint8_t(d.k); break;
    // Pops first, so a stack underflow faults with W unchanged.
    case Op::Retlw: next = pop(at), w_ = uint8_t(d.k), cycles = 2; break;
    case Op::Iorlw: w_ |= uint8_t(d.k), flags(kZ, zero(w_)); break;
    case Op::Andlw: w_ &= uint8_t(d.k), flags(kZ, zero(w_)); break;
    case Op::Xorlw: w_ ^= uint8_t(d.k), flags(kZ, zero(w_)); break;
    // The literal minus W, not the reverse. The flags come first because they need the old W.
    case Op::Sublw: flags(kAll, subtractFlags(uint8_t(d.k), w_)), w_ = uint8_t(d.k - w_); break;
    case Op::Addlw: flags(kAll, addFlags(uint8_t(d.k), w_)), w_ = uint8_t(d.k + w_); break;
    case Op::Undefined:
      throwAccessFault("undefined opcode " + hexText(program_[at % kProgramWords], 4) + " at " + hexText(at, 3));
  }
  if (pclWritten_) {  // a computed jump costs the cycle a GOTO does
    pclWritten_ = false;  // cleared here, not before every instruction
    // Takes all five PCLATH bits, where CALL and GOTO take two, and overrides any target or skip
    // chosen above.
    next = uint16_t((file_[kPclath] & 0x1F) << 8 | pclValue_);
    cycles = 2;
  }
  // Reached only when nothing threw, so a faulting instruction is neither passed nor counted.
  pc_ = next;
  cycles_ += cycles;
}

}  // namespace

// The new core is already reset and holds only zero words until load or poke fills it.
std::unique_ptr<Core> makePic16c84Core(const MachineSetup& setup) { return std::make_unique<Pic16c84Core>(setup); }

}  // namespace zede::sim
