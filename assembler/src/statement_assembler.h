#pragma once
// The line loop hands instruction and data statements to one assembler of
// statements. The plain one (plain_statements.h) runs them; a layer around
// it may take results it already knows instead, and to know when they
// still hold it watches, through StatementReads, what each statement read.
#include <cstddef>
#include <memory>
#include <string_view>

#include "statement_result.h"

namespace tarn {

class Assembly;
struct ReuseHostView;
struct SourceFrame;
struct Symbol;

// What a statement read besides its text and what it reported, told as it
// happens.
class StatementReads {
 public:
  // Pass 2: the symbol of this name, when it is known without a lookup;
  // nullptr when it is to be looked up.
  virtual Symbol* symbolReadBefore(std::string_view name) = 0;
  virtual void symbolRead(const Symbol& s) = 0;
  virtual void localNameRead() = 0;
  virtual void locationRead() = 0;
  // It read something that says nothing about what it will read again
  // (.DEFINED.), or emitted more than a result holds.
  virtual void unkeepable() = 0;
  virtual void reported() = 0;

 protected:
  ~StatementReads() = default;
};

class StatementAssembler {
 public:
  virtual ~StatementAssembler() = default;
  // `everyLineShown`: a listing, the expanded source or the traced lines
  // show every line of the pass.
  virtual void startPass(bool second, bool everyLineShown) = 0;
  // The line just read came whole from `frame` (nullptr: from a macro, or
  // across blocks), `rawBytes` long with its line end.
  virtual void lineRead(SourceFrame* frame, std::size_t rawBytes) = 0;
  virtual void lineStarts(bool blank) = 0;
  // A line that is no statement (the caret line of an error listing).
  virtual void lineSkipped() = 0;
  virtual void lineEnds() = 0;
  // Takes the line, read up to its first character, whole; false when it
  // is still to be run statement by statement.
  virtual bool plainLine() = 0;
  // The instruction statement whose mnemonic was just read.
  virtual StatementResult instruction(std::string_view mnemonic) = 0;
  // The data statement (.8 and the like) whose name was just read.
  virtual StatementResult data() = 0;
  // Pass 2: the symbol of the label of this name, when known without a
  // lookup.
  virtual Symbol* labelMetAgain(std::string_view name) = 0;
  virtual void labelDefined(Symbol* s) = 0;
  // Who watches what statements read; nullptr: nobody.
  virtual StatementReads* reads() = 0;
};

// The assembler of statements for `assembly`: the plain one when `reuse`
// is off or the program is built without the reuse of results, else the
// layer that reuses results, which sees the run through `host` alone.
std::unique_ptr<StatementAssembler> makeStatementAssembler(Assembly& assembly, const ReuseHostView& host, bool reuse);

}  // namespace tarn
