#pragma once
// The MUF reader. It looks only at what an image needs: the address unit
// (AD), segment starts (ASP), load data (LD) and the start address (ASG);
// the other records are checked for their form and passed over.
#include <cstddef>
#include <cstdint>
#include <string>

#include "memory_image.h"

namespace zede::converters {

class MufReader {
 public:
  MufReader(const uint8_t* data, size_t size, plugin::MemoryImage& image) : data_(data), size_(size), image_(image) {}

  // False, with a reason in `error`, when the file cannot be read.
  bool read(std::string& error);

 private:
  bool record();
  bool addressDescription();
  bool addressSegment();
  bool checksum();
  bool countedText();
  bool loadData();
  bool moduleEnd();
  bool skipRecord();

  bool fail(size_t at, const std::string& what);
  bool expectDot();
  uint32_t upperHexNumber();
  bool findFrom(size_t from, const char* stops, size_t& found) const;

  const uint8_t* data_;
  size_t size_;
  plugin::MemoryImage& image_;
  size_t pos_ = 0;
  size_t recordStart_ = 0;
  uint32_t addressUnit_ = 1;
  bool current_ = false;  // an ASP record opened the record LD data goes to
  uint32_t currentEnd_ = 0;
  std::string error_;
};

}  // namespace zede::converters
