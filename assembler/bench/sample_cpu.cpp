#include "sample_cpu.h"

#include <cstdint>

namespace tarn::test {

ProBuilder sampleCpu() {
  ProBuilder b;
  // Field 0 is the opcode byte, field 1 up to two operand bytes; the other
  // fields sit behind them with an empty length byte.
  constexpr uint8_t kActionSize = 6;
  b.name("SAMPLE8").revision(3).flags(0x01).relOffset(2).actionSize(kActionSize);
  b.fieldOffsets({1, 3, 6, 6, 6, 6, 6, 6});

  const uint16_t indexSuffix = b.text(",X");
  const uint16_t registers = b.data({'A', 0x01, 0x00, 'X', 0x01, 0x08, 0x00});
  auto opcodePlus = [](uint8_t v) { return acts({act(4, 0, v), act(1, 0, 1)}); };
  auto operand = [](uint8_t bytes) { return acts({act(8, 1, bytes), act(1, 1, bytes)}); };

  // #n: opcode, 8-bit operand.  addr: opcode + 0x10, 16-bit operand.
  // addr,X: opcode + 0x20, 16-bit operand.
  Program load(kActionSize);
  load.step(kind(2, '#'), opcodePlus(0x00), kJump, kTryNext, 4);
  load.step(kind(3, 16), operand(2), kJump, kReject, 2);
  load.step(literal(indexSuffix), opcodePlus(0x20), kComplete, kTryNext);
  load.step(kind(0), opcodePlus(0x10), kComplete, kReject);
  load.step(kind(3, 8), operand(1), kComplete, kReject);

  // addr: opcode, 16-bit address.
  Program jump(kActionSize);
  jump.step(kind(0), opcodePlus(0x00), kJump, kReject, 1);
  jump.step(kind(3, 16), operand(2), kComplete, kReject);

  // label: opcode, signed 8-bit distance.
  Program branch(kActionSize);
  branch.step(kind(0), opcodePlus(0x00), kJump, kReject, 1);
  branch.step(kind(6, 7), operand(1), kComplete, kReject);

  // A | X: opcode + the register's token value.
  Program reg(kActionSize);
  reg.step(tokenList(registers), acts({act(4, 0, 0), act(17, 0, 0), act(1, 0, 1)}), kComplete, kReject);

  // No operand.
  Program bare(kActionSize);
  bare.step(kind(13), opcodePlus(0x00), kComplete, kReject);

  const uint16_t loadAt = load.placeIn(b), jumpAt = jump.placeIn(b), branchAt = branch.placeIn(b);
  const uint16_t regAt = reg.placeIn(b), bareAt = bare.placeIn(b);
  struct {
    const char* name;
    uint8_t opcode;
    uint16_t program;
  } const mnemonics[] = {
      {"LDA", 0x86, loadAt},   {"ADD", 0x8B, loadAt},   {"SUB", 0x80, loadAt},   {"AND", 0x84, loadAt},
      {"ORA", 0x8A, loadAt},   {"STA", 0x87, loadAt},   {"JMP", 0x7E, jumpAt},   {"JSR", 0xBD, jumpAt},
      {"BRA", 0x20, branchAt}, {"BEQ", 0x27, branchAt}, {"BNE", 0x26, branchAt}, {"INC", 0x4C, regAt},
      {"DEC", 0x4A, regAt},    {"NOP", 0x01, bareAt},   {"RTS", 0x39, bareAt},
  };
  for (const auto& m : mnemonics) b.mnemonic(m.name, m.opcode, m.program);
  return b;
}

}  // namespace tarn::test
