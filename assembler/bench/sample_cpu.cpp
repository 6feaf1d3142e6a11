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
  auto opcodePlus = [](uint8_t v) { return acts({act(A_OPCODE, 0, v), act(A_LENGTH, 0, 1)}); };
  auto operand = [](uint8_t bytes) { return acts({act(A_VALUE, 1, bytes), act(A_LENGTH, 1, bytes)}); };

  // #n: opcode, 8-bit operand.  addr: opcode + 0x10, 16-bit operand.
  // addr,X: opcode + 0x20, 16-bit operand.
  Program load(kActionSize);
  load.step(kind(K_TAKE, '#'), opcodePlus(0x00), S_GOTO, ORNEXT, 4);
  load.step(kind(K_EXPR, 16), operand(2), S_GOTO, ORERROR, 2);
  load.step(literal(indexSuffix), opcodePlus(0x20), S_DONE, ORNEXT);
  load.step(kind(K_ALWAYS), opcodePlus(0x10), S_DONE, ORERROR);
  load.step(kind(K_EXPR, 8), operand(1), S_DONE, ORERROR);

  // addr: opcode, 16-bit address.
  Program jump(kActionSize);
  jump.step(kind(K_ALWAYS), opcodePlus(0x00), S_GOTO, ORERROR, 1);
  jump.step(kind(K_EXPR, 16), operand(2), S_DONE, ORERROR);

  // label: opcode, signed 8-bit distance.
  Program branch(kActionSize);
  branch.step(kind(K_ALWAYS), opcodePlus(0x00), S_GOTO, ORERROR, 1);
  branch.step(kind(K_REL, 7), operand(1), S_DONE, ORERROR);

  // A | X: opcode + the register's token value.
  Program reg(kActionSize);
  reg.step(tokenList(registers), acts({act(A_OPCODE, 0, 0), act(A_ADD_TOKEN, 0, 0), act(A_LENGTH, 0, 1)}), S_DONE, ORERROR);

  // No operand.
  Program bare(kActionSize);
  bare.step(kind(K_END), opcodePlus(0x00), S_DONE, ORERROR);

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
