#pragma once
// Message texts from the message file, kept in a fixed 2048-byte table the
// way the file format was designed for: entries that do not fit are dropped.
#include <string>
#include <vector>

#include "file_system.h"

namespace tarn {

class MessageTable {
 public:
  // Reads the message file; a missing file is no error (codes are then shown).
  void load(InputFile* file);
  bool loaded() const { return loaded_; }
  void markLoaded() { loaded_ = true; }
  // Text of the first entry with this code, else the code in decimal.
  std::string text(int code) const;

 private:
  struct Entry {
    unsigned char code;
    std::string text;
  };
  std::vector<Entry> entries_;
  bool loaded_ = false;
};

}  // namespace tarn
