#include "pic16c84_core.h"

#include <array>
#include <cstdio>
#include <utility>

#include "memory_image.h"
#include "pic16c84_files.h"
#include "pic16c84_instructions.h"

namespace zede::sim {
namespace {

using namespace pic16c84;

// Thrown by an access the model cannot make; step() turns it into the fault.
// Each instruction reads before it writes and makes its one write that can
// fault before anything else changes, so a fault leaves the state as it was.
struct AccessFault {
  std::string message;
};

std::string format(const char* pattern, unsigned value) {
  char text[128];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

constexpr unsigned kProgramWords = 0x400;
constexpr unsigned kStackLevels = 8;
constexpr uint16_t kPcMask = 0x1FFF;
constexpr uint8_t kIrp = 0x80, kRp1 = 0x40;
// The words above the program that a programmer, not the program, reads:
// the ID locations and the configuration word.
constexpr unsigned kConfigurationFirst = 0x2000, kConfigurationLast = 0x2007;

struct Port {
  const char* name;
  uint8_t latch, tris, mask;
};
constexpr Port kPorts[2] = {{"PORTA", kPortA, kTrisA, 0x1F}, {"PORTB", kPortB, kTrisB, 0xFF}};

enum SpaceIndex : unsigned { kProgram, kFile };

class Pic16c84Core final : public Core {
 public:
  explicit Pic16c84Core(const MachineSetup& setup) {
    for (unsigned a = 0; a < 0x100; ++a) kind_[a] = fileRegister(uint8_t(a)).kind;
    // A register mapped as plain memory is plain at every address it has.
    for (const PlainRange& range : setup.plain) {
      if (range.space != "file") continue;
      for (uint32_t a = range.from; a <= range.to && a < 0x100; ++a) {
        const uint8_t storage = fileRegister(uint8_t(a)).storage;
        for (unsigned b = 0; b < 0x100; ++b)
          if (fileRegister(uint8_t(b)).storage == storage &&
              (kind_[b] == FileKind::Unmodelled || kind_[b] == FileKind::Unimplemented))
            kind_[b] = FileKind::General;
      }
    }
    for (unsigned i = 0; i < 2; ++i) {
      auto input = setup.inputs.find(kPorts[i].name);
      input_[i] = input == setup.inputs.end() ? 0 : uint8_t(input->second);
    }
    reset();
  }

  std::string cpuName() const override { return "PIC16C84"; }
  std::vector<SpaceInfo> spaces() const override { return {{"program", kProgramWords, 14}, {"file", 0x100, 8}}; }
  unsigned codeSpace() const override { return kProgram; }

  // The object formats carry each 14-bit word as two bytes, low byte first,
  // at twice the word's address.
  bool load(const plugin::MemoryImage& image, std::string& error) override {
    std::array<uint16_t, kProgramWords> words = program_;
    std::array<bool, kProgramWords> touched{};
    for (const plugin::Segment& segment : image.segments()) {
      if (segment.type != plugin::kSegmentData) continue;
      for (size_t i = 0; i < segment.data.size(); ++i) {
        const uint64_t byte = uint64_t(segment.address) + i;
        const uint64_t word = byte / 2;
        if (word >= kConfigurationFirst && word <= kConfigurationLast) continue;
        if (word >= kProgramWords) {
          error = format("data at word 0x%X lies outside the PIC16C84's 1K words of program memory", unsigned(word));
          return false;
        }
        const unsigned shift = (byte & 1) ? 8 : 0;
        words[word] = uint16_t((words[word] & ~(0xFF << shift)) | segment.data[i] << shift);
        touched[word] = true;
      }
    }
    for (unsigned w = 0; w < kProgramWords; ++w)
      if (touched[w] && words[w] > 0x3FFF) {
        error = format("0x%04X", words[w]) + format(" at word 0x%03X is wider than 14 bits", w);
        return false;
      }
    program_ = words;
    return true;
  }

  void reset() override {
    w_ = 0;
    file_[kStatus] = kTo | kPd;
    file_[kFsr] = 0;
    file_[kPclath] = 0;
    file_[kPortA] = file_[kPortB] = 0;
    file_[kTrisA] = 0x1F;
    file_[kTrisB] = 0xFF;
    file_[kOption] = 0xFF;
    file_[kIntcon] = 0;
    file_[0x01] = file_[0x08] = file_[0x09] = file_[0x88] = file_[0x89] = 0;
    pc_ = 0;
    depth_ = 0;
    asleep_ = false;
    cycles_ = 0;
    changes_.clear();
  }

  bool step() override {
    const uint16_t at = pc_;
    if (asleep_) {
      fault_ = {format("asleep at 0x%03X: no wake-up (reset, watchdog, interrupt) is modelled", at), at};
      return false;
    }
    try {
      execute(at);
    } catch (const AccessFault& fault) {
      fault_ = {fault.message, at};
      return false;
    }
    return true;
  }
  const Fault& fault() const override { return fault_; }

  uint32_t pc() const override { return pc_; }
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
        file_[kStatus] = uint8_t(value ? file_[kStatus] | mask : file_[kStatus] & ~mask);
        return true;
      }
    return false;
  }

  uint32_t peek(unsigned space, uint32_t address) const override {
    if (space == kProgram) return address < kProgramWords ? program_[address] : 0;
    if (space != kFile || address > 0xFF) return 0;
    const FileRegister& reg = fileRegister(uint8_t(address));
    if (reg.kind == FileKind::Pcl) return pc_ & 0xFF;
    if (kind_[address] == FileKind::Unimplemented || reg.kind == FileKind::Indirect) return 0;
    return file_[reg.storage];
  }
  void poke(unsigned space, uint32_t address, uint32_t value) override {
    if (space == kProgram) {
      if (address < kProgramWords) program_[address] = uint16_t(value & 0x3FFF);
    } else if (space == kFile && address <= 0xFF) {
      const FileRegister& reg = fileRegister(uint8_t(address));
      if (reg.kind == FileKind::Pcl) pc_ = uint16_t((pc_ & 0x1F00) | (value & 0xFF));
      else if (kind_[address] != FileKind::Unimplemented && reg.kind != FileKind::Indirect)
        file_[reg.storage] = uint8_t(reg.kind == FileKind::Pclath ? value & 0x1F : value);
    }
  }

  Disassembly disassemble(uint32_t address) const override {
    const uint16_t word = program_[address % kProgramWords];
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

  uint8_t output(unsigned port) const {
    const Port& p = kPorts[port];
    return uint8_t(file_[p.latch] & ~file_[p.tris] & p.mask);
  }
  uint8_t pins(unsigned port) const {
    const Port& p = kPorts[port];
    return uint8_t(((file_[p.latch] & ~file_[p.tris]) | (input_[port] & file_[p.tris])) & p.mask);
  }

  // The address an instruction's 7-bit field reaches: RP0 picks the bank,
  // INDF goes through FSR, whose bit 7 picks it instead.
  uint8_t resolve(uint16_t word) const {
    const uint8_t address = uint8_t(((file_[kStatus] & kRp0) ? 0x80 : 0) | (word & 0x7F));
    return fileRegister(address).kind == FileKind::Indirect ? file_[kFsr] : address;
  }

  [[noreturn]] void unmodelled(uint8_t address) const {
    throw AccessFault{std::string("unmodelled register ") + fileRegister(address).name + format(" at 0x%02X", address)};
  }

  uint8_t read(uint8_t address) const {
    switch (kind_[address]) {
      case FileKind::Unimplemented:
      case FileKind::Indirect: return 0;  // INDF through FSR pointing at INDF
      case FileKind::Pcl: return uint8_t(pc_ + 1);  // the PC has moved on to the next word
      case FileKind::PortA: return pins(0);
      case FileKind::PortB: return pins(1);
      case FileKind::Unmodelled: unmodelled(address);
      default: return file_[fileRegister(address).storage];
    }
  }

  // `keep`: the STATUS bits the write may not change. An instruction that
  // sets flags keeps Z, DC and C from its result; TO and PD are read-only.
  void write(uint8_t address, uint8_t value, uint8_t keep = 0) {
    switch (kind_[address]) {
      case FileKind::Unimplemented:
      case FileKind::Indirect: return;
      case FileKind::Pcl: pclWritten_ = true, pclValue_ = value; return;
      case FileKind::Status: {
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
      default: file_[fileRegister(address).storage] = value; return;
    }
  }
  void writePort(unsigned port, uint8_t address, uint8_t value) {
    const uint8_t before = output(port);
    file_[address] = value & kPorts[port].mask;  // PORTA and TRISA have five bits
    const uint8_t after = output(port);
    if (after != before) changes_.push_back({cycles_, kPorts[port].name, after});
  }

  void setFlag(uint8_t mask, bool on) {
    file_[kStatus] = uint8_t(on ? file_[kStatus] | mask : file_[kStatus] & ~mask);
  }

  void push(uint16_t address, uint16_t at) {
    if (depth_ == kStackLevels) throw AccessFault{format("stack overflow at 0x%03X", at)};
    stack_[depth_++] = address;
  }
  uint16_t pop(uint16_t at) {
    if (depth_ == 0) throw AccessFault{format("stack underflow at 0x%03X", at)};
    return stack_[--depth_];
  }

  void execute(uint16_t at);

  std::array<uint16_t, kProgramWords> program_{};
  std::array<uint8_t, 0x100> file_{};  // by storage address: bank 1 mirrors live at bank 0's
  std::array<FileKind, 0x100> kind_{};
  std::array<uint16_t, kStackLevels> stack_{};
  unsigned depth_ = 0;
  uint8_t input_[2] = {};
  uint8_t w_ = 0;
  uint16_t pc_ = 0;
  bool asleep_ = false;
  bool pclWritten_ = false;
  uint8_t pclValue_ = 0;
  uint64_t cycles_ = 0;
  Fault fault_;
  std::vector<PortChange> changes_;
};

void Pic16c84Core::execute(uint16_t at) {
  const uint16_t word = program_[at % kProgramWords];
  uint16_t next = uint16_t((at + 1) & kPcMask);
  unsigned cycles = 1;
  pclWritten_ = false;
  const uint8_t literal = uint8_t(word);
  const bool toFile = word & 0x80;

  // A file instruction: the result goes to W or back to the register; the
  // flags it sets are kept from a write to STATUS.
  const auto result = [&](uint8_t address, uint8_t value, uint8_t flags = 0) {
    if (toFile) write(address, value, flags);
    else w_ = value;
  };
  const auto setZ = [&](uint8_t value) { setFlag(kZ, value == 0); };
  const auto skipIf = [&](bool condition) {
    if (condition) next = uint16_t((next + 1) & kPcMask), cycles = 2;
  };
  const auto add = [&](uint8_t a, uint8_t b, uint8_t& sum) {
    sum = uint8_t(a + b);
    setFlag(kC, a + b > 0xFF);
    setFlag(kDc, (a & 0x0F) + (b & 0x0F) > 0x0F);
    setZ(sum);
  };
  const auto subtract = [&](uint8_t from, uint8_t value, uint8_t& difference) {
    difference = uint8_t(from - value);
    setFlag(kC, from >= value);  // C and DC are "no borrow"
    setFlag(kDc, (from & 0x0F) >= (value & 0x0F));
    setZ(difference);
  };

  switch (word >> 8) {
    case 0x00:
      if (toFile) {
        write(resolve(word), w_);
        break;
      }
      switch (word) {
        case 0x0008: next = pop(at), cycles = 2; break;
        case 0x0009:
          if (depth_ == 0) pop(at);  // faults before INTCON changes
          write(kIntcon, uint8_t(read(kIntcon) | 0x80));  // GIE on again
          next = pop(at), cycles = 2;
          break;
        case 0x0062: write(kOption, w_); break;
        case 0x0063: setFlag(kPd, false), setFlag(kTo, true), asleep_ = true; break;
        case 0x0064: setFlag(kPd, true), setFlag(kTo, true); break;
        case 0x0065: write(kTrisA, w_); break;
        case 0x0066: write(kTrisB, w_); break;
        default:
          if ((word & 0x3F9F) != 0) throw AccessFault{format("undefined opcode 0x%04X", word) + format(" at 0x%03X", at)};
      }
      break;
    case 0x01:
      if (toFile) write(resolve(word), 0, kZ | kDc | kC);
      else w_ = 0;
      setFlag(kZ, true);
      break;
    default: {
      const unsigned group = word >> 12;  // 0: byte-oriented, 1: bit-oriented, 2: CALL/GOTO, 3: literal
      if (group == 0) {
        const uint8_t address = resolve(word);
        const uint8_t f = read(address);
        uint8_t value = 0;
        constexpr uint8_t kAll = kZ | kDc | kC;
        switch ((word >> 8) & 0x0F) {
          case 0x2: subtract(f, w_, value), result(address, value, kAll); break;
          case 0x3: value = uint8_t(f - 1), result(address, value, kAll), setZ(value); break;
          case 0x4: value = f | w_, result(address, value, kAll), setZ(value); break;
          case 0x5: value = f & w_, result(address, value, kAll), setZ(value); break;
          case 0x6: value = f ^ w_, result(address, value, kAll), setZ(value); break;
          case 0x7: add(f, w_, value), result(address, value, kAll); break;
          case 0x8: result(address, f, kAll), setZ(f); break;
          case 0x9: value = uint8_t(~f), result(address, value, kAll), setZ(value); break;
          case 0xA: value = uint8_t(f + 1), result(address, value, kAll), setZ(value); break;
          case 0xB: value = uint8_t(f - 1), result(address, value), skipIf(value == 0); break;
          case 0xC:
            value = uint8_t(f >> 1 | ((file_[kStatus] & kC) ? 0x80 : 0));
            result(address, value, kAll), setFlag(kC, f & 1);
            break;
          case 0xD:
            value = uint8_t(f << 1 | ((file_[kStatus] & kC) ? 1 : 0));
            result(address, value, kAll), setFlag(kC, f & 0x80);
            break;
          case 0xE: value = uint8_t(f << 4 | f >> 4), result(address, value); break;
          case 0xF: value = uint8_t(f + 1), result(address, value), skipIf(value == 0); break;
        }
      } else if (group == 1) {
        const uint8_t address = resolve(word);
        const uint8_t mask = uint8_t(1u << ((word >> 7) & 7));
        // BCF and BSF read the pins of a port and write its latch, as the chip does.
        const uint8_t f = read(address);
        switch ((word >> 10) & 3) {
          case 0: write(address, uint8_t(f & ~mask)); break;
          case 1: write(address, uint8_t(f | mask)); break;
          case 2: skipIf(!(f & mask)); break;
          case 3: skipIf(f & mask); break;
        }
      } else if (group == 2) {
        if (!(word & 0x0800)) push(next, at);
        next = uint16_t((file_[kPclath] & 0x18) << 8 | (word & 0x7FF));
        cycles = 2;
      } else {
        switch ((word >> 8) & 0x0F) {
          case 0x0: case 0x1: case 0x2: case 0x3: w_ = literal; break;
          case 0x4: case 0x5: case 0x6: case 0x7: next = pop(at), w_ = literal, cycles = 2; break;
          case 0x8: w_ |= literal, setZ(w_); break;
          case 0x9: w_ &= literal, setZ(w_); break;
          case 0xA: w_ ^= literal, setZ(w_); break;
          case 0xC: case 0xD: subtract(literal, w_, w_); break;
          case 0xE: case 0xF: add(literal, w_, w_); break;
          default: throw AccessFault{format("undefined opcode 0x%04X", word) + format(" at 0x%03X", at)};
        }
      }
    }
  }
  if (pclWritten_) {  // a computed jump costs the cycle a GOTO does
    next = uint16_t((file_[kPclath] & 0x1F) << 8 | pclValue_);
    cycles = 2;
  }
  pc_ = next;
  cycles_ += cycles;
}

}  // namespace

std::unique_ptr<Core> makePic16c84Core(const MachineSetup& setup) { return std::make_unique<Pic16c84Core>(setup); }

}  // namespace zede::sim
