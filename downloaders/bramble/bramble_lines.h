#pragma once
// The line states of the test dialog and the pattern of the timing dialog.
#include <cstdint>

#include "busy_wait.h"
#include "parallel_port.h"
#include "pic_programmer.h"

namespace zede::downloaders {

// A test dialog button and the line word it writes.
struct LineButton {
  int id;
  uint8_t word;
};

constexpr LineButton kLineButtons[] = {
    {1009, 40},  // MCLR 0 V
    {1010, 42},  // MCLR 5 V (run)
    {1011, 41},  // MCLR 12 V (programming)
    {1012, 10},  // data low
    {1013, 26},  // data high
    {1014, 42},  // data released
    {1015, 34},  // clock low
    {1016, 38},  // clock high
    {1017, 42},  // clock released
};
// The buttons checked while the programmer idles.
constexpr int kIdleButtons[] = {1010, 1014, 1017};

// One pass of the pattern the timing dialog repeats for an oscilloscope.
constexpr uint8_t kTimingPattern[] = {21, 17, 1, 2, 0, 4, 20, 16, 0};

inline void writeTimingPass(PPAccess& port, BusyWait& wait) {
  for (uint8_t word : kTimingPattern) {
    port.writeData(word, 0xFF);
    wait.wait(kShortWait);
  }
}

// Whether a programmer answers: with every line low, its data line reads
// back low, which shows as status bit 7 set. The lines stay low.
inline bool brambleModuleAnswers(PPAccess& port) {
  port.writeData(kLinesAllLow, 0xFF);
  return port.readStatus(kStatusDataInverted) != 0;
}

}  // namespace zede::downloaders
