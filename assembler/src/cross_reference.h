#pragma once
// The cross reference: the uses of global names, noted in a temporary file
// during pass 2 (the file named for it), then turned into a table at the
// end of the listing.
#include <cstdint>
#include <string>

#include "console.h"
#include "listing.h"
#include "run_outputs.h"
#include "symbol_table.h"

namespace tarn {

class CrossReference {
 public:
  CrossReference(RunOutputs& outputs, FileSystem& files, Listing& listing, Console& console)
      : outputs_(outputs), files_(files), listing_(listing), console_(console) {}

  // A use of `name` in the line of that number.
  void noteUse(const std::string& name, int64_t lineNumber);
  // Reads back the uses and lists the symbols with theirs, in lines of at
  // most `lineWidth` characters; without a listing file, one named after
  // the temporary file (`xrefName`) is made.
  void writeTable(SymbolTable& symbols, const std::string& xrefName, int lineWidth);

 private:
  RunOutputs& outputs_;
  FileSystem& files_;
  Listing& listing_;
  Console& console_;
};

}  // namespace tarn
