/*
 * Turns runs and listings into plain values for comparison: evaluate32 reads a .32 result back
 * from the object bytes, and the others strip carriage returns and pick lines or columns out of a
 * listing.
 */
#include "expect.h"

#include <algorithm>
#include <sstream>

namespace tarn::test {

ValueOrError evaluate32(const std::string& expression, const std::string& prelude) {
  Assembled a = assemble(prelude + " .32 " + expression + "\n");
  if (!a.run.errors.empty()) return {false, 0, a.errorCodes().front()};
  std::vector<uint8_t> code = a.code();
  // -1 marks a run that reported no error but produced too few bytes.
  if (code.size() < 4) return {false, 0, -1};
  // The last four bytes belong to the .32, as the prelude may produce bytes before it.
  const std::size_t at = code.size() - 4;
  uint32_t v = 0;
  for (std::size_t i = at; i < code.size(); ++i) v = v << 8 | code[i];
  return {true, v, 0};
}

std::string withoutCarriageReturns(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), '\r'), s.end());
  return s;
}

std::string listingLineFor(const std::string& listing, const std::string& source) {
  std::istringstream in(withoutCarriageReturns(listing));
  std::string line;
  while (std::getline(in, line))
    if (line.size() >= 24 && line.compare(line.size() - source.size(), source.size(), source) == 0 &&
        line.size() - source.size() == 24)
      return line;
  return {};
}

std::string listedValue(const std::string& listingLine) {
  // address (4) + 2 blanks + marker + 2 blanks, then 8 digits
  return listingLine.size() >= 17 ? listingLine.substr(9, 8) : std::string();
}

}  // namespace tarn::test
