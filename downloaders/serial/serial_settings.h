#pragma once
// The serial download's settings string, in its two forms:
//   short:     COM1 9600 8 n 1
//   two-stage: "C:\loader.bin" COM1 9600 19200 8 7 n e 1 2
// (the primary transfer file, then port and the primary and secondary value
// of each line setting in turn). The first character alone tells them apart:
// "C" starts the short form, anything else the two-stage form.
#include <string>

namespace zede::downloaders {

// One set of line settings as the string spells them. Parity and stop bits
// keep their text: the download and the page read them by different rules
// (serial_line.h).
struct LineSettings {
  int speed = 9600;
  int dataBits = 8;
  char parity = 'N';
  std::string stopBits = "1";
};

struct SerialSettings {
  bool twoStage = false;
  std::string primaryFile;  // two-stage form only
  std::string port = "COM1";
  LineSettings primary;
  LineSettings secondary;  // two-stage form only; the short form keeps the defaults
};

// Reads either form. A field that is missing or not a number keeps its
// default ("COM1 9600 8 N 1"); the download then uses what it got and the
// page shows it.
SerialSettings readSerialSettings(const std::string& text);

// The form the settings page writes: lower-case parity letters, the short
// form unless there is a primary transfer file.
std::string writeSerialSettings(const SerialSettings& settings);

// The longest primary transfer file path the page takes, so that the
// longest two-stage string still fits the editor's 255 characters.
constexpr size_t kMaxPrimaryFilePath = 255 - 3 - 35;

}  // namespace zede::downloaders
