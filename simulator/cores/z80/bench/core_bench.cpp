// Runs a MUF program on the 6502 or Z80 core until the PC reaches an
// address and prints how many instructions and cycles that took and how
// fast: the measuring end of scripts/bench-sim-cores.sh.
//
//   zede_sim_core_bench 6502|Z80 PROGRAM.MUF UNTIL-HEX
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "m6502_core.h"
#include "muf_reader.h"
#include "z80_core.h"

// Slurps the file, decodes it into a memory image, loads that into a new core and times a bare
// step loop on the steady clock. Exit status 2 means the run never began, 1 that the core faulted
// on the way, and 0 that the figures were printed.
int main(int argc, char** argv) {
  using namespace zede;
  if (argc != 4) {
    std::fprintf(stderr, "usage: zede_sim_core_bench 6502|Z80 PROGRAM.MUF UNTIL-HEX\n");
    return 2;
  }
  const std::string cpu = argv[1];
  std::ifstream file(argv[2], std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  const std::string muf = bytes.str();
  plugin::MemoryImage image;
  std::string error;
  converters::MufReader reader(reinterpret_cast<const uint8_t*>(muf.data()), muf.size(), image);
  // When the file did not open, read() is not called and error stays empty, which selects "cannot
  // read".
  if (!file || !reader.read(error)) {
    std::fprintf(stderr, "%s: %s\n", argv[2], error.empty() ? "cannot read" : error.c_str());
    return 2;
  }
  const uint32_t until = uint32_t(std::strtoul(argv[3], nullptr, 16));
  std::unique_ptr<sim::Core> core;
  if (cpu == "6502") core = sim::make6502Core({});
  else if (cpu == "Z80") core = sim::makeZ80Core({});
  // A name other than the two above leaves core null; the message tells that apart from a refused
  // image.
  if (!core || !core->load(image, error)) {
    std::fprintf(stderr, "%s\n", core ? error.c_str() : "no such processor");
    return 2;
  }
  core->reset();
  uint32_t start = 0;
  // An image with no start address runs from where reset() left the PC.
  if (image.startAddress(start)) core->setPc(start);

  const auto begin = std::chrono::steady_clock::now();
  uint64_t instructions = 0;
  // Tested before each step, so the instruction at the end address is neither run nor counted. The
  // address must be one where an instruction begins, as the PC is seen only between steps.
  while (core->pc() != until) {
    if (!core->step()) {
      std::fprintf(stderr, "%s\n", core->fault().message.c_str());
      return 1;
    }
    ++instructions;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  std::printf("%s: %llu instructions, %llu cycles, %.3f s, %.1f million instructions per second\n", cpu.c_str(),
              static_cast<unsigned long long>(instructions), static_cast<unsigned long long>(core->cycles()), seconds,
              instructions / seconds / 1e6);
  return 0;
}
