// Writes the seed corpus of fuzz_processor into the directory given as the
// only argument: working descriptions in both input forms, each with lines
// that reach their programs, and a few that the loader must reject.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "pro_builder.h"
#include "sample_cpu.h"

namespace {

using namespace tarn;
using namespace tarn::test;

// Two opcode bytes, 16-bit memory units, instructions at even addresses,
// least significant byte first; a selection and a value table; register
// lists, subroutine calls, operand navigation and most test kinds.
// `emptyRegister` adds a register name of no characters, which matches
// wherever a name may end.
ProBuilder richCpu(bool emptyRegister = false) {
  // The low tables come first, then the value table, then the operand programs, and the mnemonics
  // last, because each of these needs offsets that the earlier calls returned.
  ProBuilder b;
  b.name("RICH16").revision(7).flags(0x06).relOffset(4).actionSize(6).unitBits(16).listAddrBytes(3);
  // Field 0 takes bytes 1 and 2 for the two opcode bytes. Field 1 starts at 4, which leaves one
  // byte between them, as in sampleCpu.
  b.fieldOffsets({1, 4, 7, 7, 7, 7, 7, 7});
  // Tables that one-byte test parameters point at must sit low.
  std::vector<uint8_t> registers{'R', 0x80 | '0', 0x80 | '7', 0x01, 0x00, 'S', 'P', 0x01, 0x0F};
  // Has to go in before the closing 0x00 is appended, which must stay the last byte of the list.
  if (emptyRegister) registers.insert(registers.end(), {0x01, 0x05});
  registers.push_back(0x00);
  const uint16_t regs = b.data(registers);
  const uint16_t digits = b.data({'0', '9'});
  const uint16_t cpu2 = b.data({0x01, 0x01, 0x00});
  const uint16_t magic = b.data({0x12, 0x34});
  const uint16_t small = b.data({8, 0, 9});
  const uint16_t plusX = b.text("+X");
  b.selectionTable(0x01, {{"CPU1", 0xFE, 0x00}, {"CPU2", 0xFE, 0x01}, {"FPU", 0xFD, 0x02}});
  // The tests below cast regs, digits, cpu2, magic, small and plusX to uint8_t. An offset above
  // 0xFF would lose its high byte there without notice and point at some other table, so a new low
  // table has to fit in before this check.
  if (b.nextOffset() > 0xFF) {
    std::fprintf(stderr, "make_seeds: the low tables do not fit into 256 bytes\n");
    std::exit(1);
  }
  // The .PROCVAL lines in kRichLines go with these rows: WAIT is given -9, one below the -8 of its
  // row, and BANK is given DEFAULT instead of a number.
  b.valueTable({{"PAGE", 0, 0xFF, 0, 255}, {"BANK", 1, 0x0F, 0, 15}, {"WAIT", 2, -1, -8, 8},
                {"MODE", 0, 3, 0, 3}, {"EXTRA", 5, 0xFF, 0, 9}});

  constexpr uint8_t kActionSize = 6;
  // Builds a program with the given function, places it in b and returns its offset. A program
  // that another one calls has to be placed first: ld holds the offset of reg in its callTo steps.
  auto program = [&](auto&& fill) {
    Program p(kActionSize);
    fill(p);
    return p.placeIn(b);
  };
  const std::vector<uint8_t> opcodes = acts({act(A_OPCODE, 0, 0), act(A_LENGTH, 0, 2)});

  // Rn: the register's token, nothing else.
  const uint16_t reg = program([&](Program& p) { p.step(tokenList(regs), {}, S_RETURN, ORRETURN); });
  // PUSH/PUSHM Rn|Rm..Rk: opcodes, then the register mask.
  const uint16_t pushAt = program([&](Program& p) {
    p.step(kind(K_ALWAYS), opcodes, S_GOTO, ORERROR, 1);
    p.step(kind(K_REGLIST, static_cast<uint8_t>(regs)), acts({act(A_STORE_W, 1, 0x00), act(A_LENGTH, 1, 2)}), S_DONE,
           ORERROR);
  });
  // Same two steps as PUSH, but with K_PASS1 added to the list test and other parameters, so that
  // both forms of the test are in the corpus.
  const uint16_t pushmAt = program([&](Program& p) {
    p.step(kind(K_ALWAYS), acts({act(A_OPCODE, 0, 1), act(A_LENGTH, 0, 2)}), S_GOTO, ORERROR, 1);
    p.step(kind(K_PASS1 + K_REGLIST, static_cast<uint8_t>(regs)), acts({act(A_STORE_W, 1, 0xC0), act(A_LENGTH, 1, 2)}),
           S_DONE, ORERROR);
  });
  // LD Rn,(Rm) | Rn,#imm | Rn,addr
  const uint16_t ld = program([&](Program& p) {
    p.step(callTo(reg), acts({act(A_OPCODE, 0, 0), act(A_ADD_TOKEN, 0, 0), act(A_LENGTH, 0, 2)}), S_COMMA, ORERROR, 1);
    p.step(kind(K_TAKE, '('), act(A_ADD, 0, 0x20), S_GOTO, ORNEXT, 4);
    p.step(kind(K_TAKE, '#'), act(A_ADD, 0, 0x10), S_GOTO, ORNEXT, 6);
    p.step(kind(K_PASS1 + K_EXPR, 16), acts({act(A_VALUE, 1, 2), act(A_LENGTH, 1, 2), act(A_ADD, 0, 0x30)}), S_DONE,
           ORERROR);
    p.step(callTo(reg), act(A_ADD_SHIFT_TOKEN, 0, 0x84), S_GOTO, ORERROR, 5);
    p.step(kind(K_TAKE, ')'), {}, S_DONE, ORERROR);
    p.step(kind(K_SEXPR, 16), acts({act(A_VALUE, 1, 2), act(A_LENGTH, 1, 2)}), S_DONE, ORERROR);
  });
  // MOVE d[,...]: selection test, value slots, navigation, character range.
  const uint16_t move = program([&](Program& p) {
    // Success skips step 1, failure runs it. Both ways set the opcode and its length before they
    // meet in step 2. kRichLines has MOVE under CPU2 and under CPU1, so that the test is met with
    // both selections.
    p.step(kind(K_SELECTION, static_cast<uint8_t>(cpu2)),
           acts({act(A_OPCODE, 0, 0), act(A_LENGTH, 0, 2), act(A_NAVIGATE, 0, 0xA8)}), S_GOTO, ORNEXT, 2);
    p.step(kind(K_ALWAYS), opcodes, S_GOTO, ORERROR, 2);
    p.step(kind(K_ALWAYS), acts({act(A_NAVIGATE, 1, ','), act(A_NAVIGATE, 0, 0x80), act(A_NAVIGATE, 0, 0xD0)}), S_GOTO,
           ORERROR, 3);
    p.step(kind(K_CHARIN, static_cast<uint8_t>(digits)), acts({act(A_B0_SHIFT_LOW, 1, 0), act(A_LENGTH, 1, 1)}), S_GOTO,
           ORERROR, 4);
    // Goes to step 5 whether or not the test holds, so the test decides only whether the action
    // runs.
    p.step(kind(K_AHEAD, '+'), act(A_NAVIGATE, 0, 0xE9), S_GOTO, ORNEXT, 5);
    p.step(kind(K_END), acts({act(A_REVERSE, 0, 0), act(A_OR, 0, 2), act(A_REVERSE, 0, 1)}), S_DONE, ORERROR);
  });
  // TST expr[+X]: value comparisons, W arithmetic, byte moves.
  const uint16_t tst = program([&](Program& p) {
    // From step 1 to step 6 the target is the next step, and ORNEXT leads there as well. Each test
    // thus decides only whether its own actions run, and a single TST line meets all of them. Just
    // this first step can end in an error.
    p.step(kind(K_PASS1 + K_EXPR, 16), acts({act(A_OPCODE, 0, 0), act(A_LENGTH, 0, 2), act(A_COMBINE, 0, 3)}), S_GOTO,
           ORERROR, 1);
    // "TST 16'1234" in kRichLines carries the two bytes of magic.
    p.step(kind(K_VALUE16, static_cast<uint8_t>(magic)), act(A_ADD, 0, 1), S_GOTO, ORNEXT, 2);
    p.step(kind(K_LOWIN, 0x50), acts({act(A_ADD, 0, 2), act(A_W_ADD, 0, 1)}), S_GOTO, ORNEXT, 3);
    p.step(kind(K_LOWBELOW, 0x80), acts({act(A_VALUE, 1, 1), act(A_LENGTH, 1, 1), act(A_MOVE, 0, 0x81)}), S_GOTO,
           ORNEXT, 4);
    p.step(kind(K_LOWIS, 7), acts({act(A_COMBINE, 0, 0), act(A_ADD_W, 1, 0)}), S_GOTO, ORNEXT, 5);
    p.step(kind(K_AHEADSTR, static_cast<uint8_t>(plusX)), acts({act(A_RELOFFSET, 0, 0), act(A_ADD_B1, 0, 4)}), S_GOTO,
           ORNEXT, 6);
    p.step(kind(K_EXPRIN, static_cast<uint8_t>(small)),
           acts({act(A_W_ADD_SHIFT_LOW, 0, 0x81), act(A_ADD_SHIFT_LOW, 0, 1)}), S_GOTO, ORNEXT, 7);
    p.step(kind(K_ALWAYS), acts({act(A_COMBINE, 0, 4), act(A_W_SET, 1, 0)}), S_DONE, ORERROR);
  });
  b.mnemonic("PUSH", 0x10, pushAt, 0xE0).mnemonic("PUSHM", 0x11, pushmAt, 0xE1);
  b.mnemonic("LD", 0x40, ld, 0x01).mnemonic("MOVE", 0x50, move, 0x02).mnemonic("TST", 0x60, tst, 0x03);
  return b;
}

const char kDemoLines[] =
    " LDA #5\n LDA #300\n LDA 5\n lda #\"A\"\n LDAX #1\n LD #1\n LDA #1+2*3, ; tail\n";
// Some lines are wrong on purpose: RTS takes no operand, INC knows only A and X, and FAR is too
// distant for a signed 8-bit branch. FAR is also defined after its use, so pass 1 meets it
// unknown.
const char kSampleLines[] =
    "START: LDA #1\n ADD 1234\n STA 5,X\n LDA START,X\nLOOP: INC A\n DEC X\n BNE LOOP\n"
    " BEQ FAR\n JMP START\n JSR 16'FFFF\n NOP\n RTS 1\n INC Y\n .8 1,2\nFAR = 1000\n"
    " .PROCSET X\n .PROCVAL Y 1\n";
// Besides working operands there are lists that run downwards (R3..R1) or stop after the bar
// (R1|), and a MOVE with a letter where the others have a digit. The selection changes halfway,
// since MOVE depends on it.
const char kRichLines[] =
    " .PROCSET CPU2,FPU\n .PROCVAL PAGE 3, BANK DEFAULT\n .PROCVAL WAIT -9\n .PROCVAL EXTRA 1\n"
    " .16 1,2\n .ASCII \"ABC\"\n PUSH R1|R3..R5\n PUSH R3..R1\n PUSH R1|\n PUSHM R0|R1\n PUSHM SP\n PUSH SP\n"
    " LD R1,#-5\n LD R2,(R7)\n LD R3,LABEL\nLABEL: LD R9,1\n MOVE 5,X\n MOVE 7+\n MOVE Z\n"
    " .PROCSET CPU1\n MOVE 1\n TST 16'1234\n TST 3+X\n TST 300\n .PROCSET NONE\n";

// The directory must exist, as fopen does not create it. Binary mode keeps zero bytes and line
// ends as they are.
void write(const std::string& dir, const std::string& name, const std::string& content) {
  const std::string path = dir + "/" + name;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::perror(path.c_str());
    std::exit(1);
  }
  std::fwrite(content.data(), 1, content.size(), f);
  std::fclose(f);
}

// Mode byte, description part, separator, instruction lines.
std::string input(bool binary, const std::string& description, const std::string& lines) {
  // The target looks at the lowest bit of the first byte. It cuts at the first separator, so the
  // description must not contain one itself. The count-and-character constructor is needed for the
  // zero byte, which would end a C string at once.
  return std::string(1, binary ? '\x01' : '\x00') + description + "\n@@\n" + lines;
}

std::string bytesOf(const ProBuilder& b) {
  const std::vector<uint8_t> v = b.bytes();
  return std::string(v.begin(), v.end());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  const struct {
    const char* name;
    ProBuilder description;
    const char* lines;
  } seeds[] = {
      {"demo", tarn::test::demoDescription(), kDemoLines},
      {"sample", tarn::test::sampleCpu(), kSampleLines},
      {"rich", richCpu(), kRichLines},
  };
  // Both forms carry the same description, so mutation can start from the tables as well as from
  // the hexadecimal text.
  for (const auto& s : seeds) {
    write(dir, std::string(s.name) + "-binary", input(true, bytesOf(s.description), s.lines));
    write(dir, std::string(s.name) + "-text", input(false, s.description.fileText(), s.lines));
  }

  // Once a hang: PUSHM matched the empty name again and again.
  write(dir, "regress-empty-register", input(true, bytesOf(richCpu(true)), " PUSHM R0\n PUSHM SP|R1\n PUSHM\n"));

  // Descriptions the loader must refuse.
  const std::string demo = tarn::test::demoDescription().fileText();
  // Lowers just the hexadecimal letters, so the digits still have the same values and only their
  // case is left to object to.
  std::string lower = demo;
  for (char& c : lower)
    if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
  write(dir, "reject-lowercase", input(false, lower, kDemoLines));
  std::vector<uint8_t> bytes = tarn::test::demoDescription().bytes();
  // Flipping a bit makes the byte differ whatever it was, and the false below keeps proText from
  // putting the checksum right. The rejects use the text form, because for the binary form the
  // target itself repairs length, version and checksum.
  bytes[5] ^= 1;
  write(dir, "reject-checksum", input(false, tarn::test::proText(bytes, false), kDemoLines));
  bytes = tarn::test::demoDescription().bytes();
  // Here proText does make the checksum right, so that the version alone is wrong.
  bytes[4] = 2;
  write(dir, "reject-version", input(false, tarn::test::proText(bytes), kDemoLines));
  write(dir, "reject-short", input(false, "0040\r\n01\r\n0A0B0C", kDemoLines));
  bytes = tarn::test::sampleCpu().bytes();
  bytes[18] = 12;  // a memory unit of 12 bits
  write(dir, "reject-unit", input(false, tarn::test::proText(bytes), kSampleLines));
  return 0;
}
