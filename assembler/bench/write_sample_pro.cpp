// Writes the sample instruction set (sample_cpu.h) as a .PRO file.
#include <cstdio>

#include "sample_cpu.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE.PRO\n", argv[0]);
    return 2;
  }
  const std::string text = tarn::test::sampleCpu().fileText();
  std::FILE* f = std::fopen(argv[1], "wb");
  if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fclose(f) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
