// The 8051 core's speed on a loop of mixed instructions (about 100 million
// of them): prints how many it ran and how fast. With --write-hex FILE it
// writes the same program as Intel Hex for s51 instead, and the address its
// run ends at.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "i8051_core.h"
#include "memory_image.h"

namespace {

// R5 x R7 x R6 = 192 x 256 x 256 passes of eight instructions.
const std::vector<uint8_t> kProgram = {
    0x7D, 0xC0,        // MOV R5,#0C0H
    0x7F, 0x00,        // MOV R7,#0
    0x7E, 0x00,        // MOV R6,#0
    0xE8,              // LOOP: MOV A,R0
    0x24, 0x03,        // ADD A,#3
    0xF5, 0x30,        // MOV 30H,A
    0x08,              // INC R0
    0x65, 0x30,        // XRL A,30H
    0x33,              // RLC A
    0xC9,              // XCH A,R1
    0xDE, 0xF4,        // DJNZ R6,LOOP
    0xDF, 0xF2,        // DJNZ R7,LOOP
    0xDD, 0xF0,        // DJNZ R5,LOOP
    0x80, 0xFE,        // SJMP $
};
constexpr uint32_t kEnd = 0x16;

bool writeHex(const char* path) {
  FILE* out = std::fopen(path, "w");
  if (!out) return false;
  for (size_t at = 0; at < kProgram.size(); at += 16) {
    const size_t n = std::min<size_t>(16, kProgram.size() - at);
    unsigned sum = unsigned(n) + unsigned(at >> 8) + unsigned(at & 0xFF);
    std::fprintf(out, ":%02X%04X00", unsigned(n), unsigned(at));
    for (size_t i = 0; i < n; ++i) std::fprintf(out, "%02X", kProgram[at + i]), sum += kProgram[at + i];
    std::fprintf(out, "%02X\n", (0x100 - (sum & 0xFF)) & 0xFF);
  }
  std::fprintf(out, ":00000001FF\n");
  return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--write-hex") == 0) {
    if (!writeHex(argv[2])) return 2;
    std::printf("0x%04X\n", unsigned(kEnd));
    return 0;
  }
  auto core = zede::sim::make8051Core({});
  zede::plugin::MemoryImage image;
  image.appendData(0, kProgram);
  std::string error;
  if (!core->load(image, error)) return std::fprintf(stderr, "%s\n", error.c_str()), 2;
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
