// The PIC16C84 core's speed on a loop of mixed instructions (about 100
// million of them): prints how many it ran and how fast. With --write-asm
// FILE it writes the same words as a gpasm source for gpsim instead, and
// the address its run ends at.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "pic16c84_core.h"

namespace {

// 160 x 256 x 256 passes of nine or ten words.
const std::vector<uint16_t> kProgram = {
    0x30A0,  // MOVLW 0A0H
    0x008E,  // MOVWF 0x0E
    0x018C,  // CLRF 0x0C
    0x018D,  // CLRF 0x0D
    0x080C,  // LOOP: MOVF 0x0C,W
    0x0790,  // ADDWF 0x10,F
    0x3A55,  // XORLW 0x55
    0x0091,  // MOVWF 0x11
    0x0D91,  // RLF 0x11,F
    0x1811,  // BTFSC 0x11,0
    0x0A92,  // INCF 0x12,F
    0x0E10,  // SWAPF 0x10,W
    0x0B8C,  // DECFSZ 0x0C,F
    0x2804,  // GOTO LOOP
    0x0B8D,  // DECFSZ 0x0D,F
    0x2804,  // GOTO LOOP
    0x0B8E,  // DECFSZ 0x0E,F
    0x2804,  // GOTO LOOP
    0x2812,  // GOTO $
};
constexpr uint32_t kEnd = 0x12;

bool writeAssembly(const char* path) {
  FILE* out = std::fopen(path, "w");
  if (!out) return false;
  std::fprintf(out, "\tlist p=16c84\n\t__config 0x3FF9\n\torg 0\n");
  for (uint16_t word : kProgram) std::fprintf(out, "\tdw 0x%04X\n", word);
  std::fprintf(out, "\tend\n");
  return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--write-asm") == 0) {
    if (!writeAssembly(argv[2])) return 2;
    std::printf("0x%03X\n", unsigned(kEnd));
    return 0;
  }
  auto core = zede::sim::makePic16c84Core({});
  for (size_t i = 0; i < kProgram.size(); ++i) core->poke(0, uint32_t(i), kProgram[i]);
  core->reset();
  const auto start = std::chrono::steady_clock::now();
  uint64_t instructions = 0;
  while (core->pc() != kEnd) {
    if (!core->step()) return std::fprintf(stderr, "%s\n", core->fault().message.c_str()), 1;
    ++instructions;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%llu instructions, %llu cycles, %.3f s, %.1f million per second\n",
              (unsigned long long)instructions, (unsigned long long)core->cycles(), seconds,
              instructions / seconds / 1e6);
  return 0;
}
