// .INS includes a source file, .REF loads symbol definitions.
#include "assembly.h"
#include "message_codes.h"

namespace tarn {

void Assembly::includeFile() {
  ++stats_.includes;
  lineState_.copied = false;
  if (pass2_ && outputs_.isOpen(Output::ErrorFile) && !options_.expandedSource) writeOutput(Output::ErrorFile, line_.text());
  const std::string name = line_.readFileName();
  if (!reading_.openInclude(name, {conditions_.depth(), listing_.state().level, listing_.state().enabledLevel}))
    fatal(kFatalFileNotFound);
  const std::string path = reading_.current().path;
  // The second operand only documents the intent; every include is listed
  // as read-only.
  if (line_.takeComma()) line_.readName();
  listingPass1Entry(".INS", path + ",READONLY\n");
}

void Assembly::loadRefFile() {
  std::string name = line_.readFileName();
  ++stats_.refs;
  if (pass2_) return;
  name += ".REF";
  if (stats_.codeGenerated) fatal(kFatalAfterCode);
  SourceFrame frame;
  frame.file = search_.auxiliary(name, false);
  if (!frame.file) fatal(kFatalFileNotFound);
  frame.path = name;
  console_.beginLine();
  console_.write("Load " + name);

  const LineBuffer statement = line_;
  symbols_.loadingRefFile(true);
  int definitions = 0;
  while (!frame.atEnd) {
    line_.setSourceLine(readSourceLine(frame));
    line_.skipBlanks();
    if (line_.atEnd()) continue;
    bool ok = false;
    if (line_.take('.')) {
      ok = line_.readName() == "SYSCALL" && defineSystemCall();
      line_.skipBlanks();
      ok = ok && line_.atEnd();
    } else if (const std::string symbol = line_.readName(); !symbol.empty()) {
      line_.skipBlanks();
      if (line_.take('=')) {
        const bool set = line_.take('=');
        auto found = lookupOrInsert(symbol);
        ok = evaluate(32, EV_SIGNED | EV_PASS1_VALUE);
        if (ok) {
          define(*found.symbol, found.isNew, set ? kDefineSet : kDefineValue, expr_.value, true);
          found.symbol->flags |= SYM_FROM_REF;
        }
        line_.skipBlanks();
        ok = ok && line_.atEnd();
      }
    }
    if (!ok) {
      report(kBadStatementStart);
      symbols_.loadingRefFile(false);
      fatal(kFatalFileNotFound);
    }
    ++definitions;
  }
  symbols_.loadingRefFile(false);
  console_.write(" <" + std::to_string(definitions) + " symbols>\n");
  line_ = statement;
  listingPass1Entry(".REF", name + "\n");
}

}  // namespace tarn
