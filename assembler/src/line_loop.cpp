// One line of a pass: read from its source or expansion, assembled, copied
// to the expanded source and listed, its error reported and shown.
#include "assembly.h"
#include "macro_substitution.h"
#include "message_codes.h"

namespace tarn {

void Assembly::processLine() {
  lineState_.read(listing_.state().linesShown());
  nextLine();
  line_.skipBlanks();
  statements_->lineStarts(line_.atEnd());
  if (line_.cur() == '^') {  // caret line of an earlier error listing
    statements_->lineSkipped();
    return;
  }
  ++stats_.lines;
  lineState_.starts(code_.location(), processing_);
  if (const int code = macros_.takeSubstitutionError()) {
    line_.pos = 0;
    report(code);
  }
  if (processing_) {
    if (macros_.skippingDefinition()) {
      macros_.skipDefinitionLine();
    } else if (conditions_.active()) {
      if (macros_.recording()) macros_.recordDefinitionLine();
      else if (!line_.atEnd() && !statements_->plainLine()) processStatement();
    } else {
      processSkippedLine();
    }
  }
  statements_->lineEnds();
  if (pass2_ && options_.expandedSource && lineState_.copied && lineState_.listable) {
    const std::string copy = macros_.compressExpandedSource() ? compressed(std::string(line_.text())) : std::string(line_.text());
    if (!copy.empty()) writeOutput(Output::ErrorFile, copy);
  }
  if (pass2_ && ((lineState_.listable && outputs_.isOpen(Output::Listing)) || lineState_.error)) {
    listLine();
    showLineError();
  }
}

bool Assembly::nextLine() {
  if (macros_.expanding() && macros_.nextExpansionLine()) {
    statements_->lineRead(nullptr, 0);
    if (options_.traceLines) console_.write(std::string(line_.text()));
    return true;
  }
  if (const std::optional<SourceFrame::Levels> openedAt = reading_.closeEndedInclude()) {
    endOfIncludeChecks(*openedAt);
    processing_ = true;
    if (reading_.current().atEnd) {
      line_.set("");
      statements_->lineRead(nullptr, 0);
      return false;
    }
  }
  const SourceReading::LineRead read = reading_.readLine(line_);
  statements_->lineRead(read.whole, read.rawBytes);
  if (options_.traceLines) console_.write(std::string(line_.text()));
  return true;
}

void Assembly::listLine() {
  const int a = processor_.loaded() ? processor_.description().listAddrBytes() : 2;
  listing_.sourceLine({lineState_, line_.text(), a < 1 ? 1 : a > 4 ? 4 : a, macros_.expanding(), stats_.lines});
}

void Assembly::showLineError() {
  if (!lineState_.error) return;
  ++stats_.errors;
  const std::string_view text = line_.text();
  std::string caret;
  for (std::size_t i = 0; i + 1 < lineState_.errorColumn && i < text.size(); ++i)
    caret.push_back(isBlank(text[i]) ? text[i] : ' ');
  caret += "^ " + messages_.text(lineState_.error) + "\n";
  const SourceFrame& frame = reading_.current();
  console_.beginLine();
  console_.write(frame.path + " " + std::to_string(frame.lineCount) + ":" + std::to_string(lineState_.errorColumn) + " " +
                 messages_.text(lineState_.error) + "\n");
  if (outputs_.isOpen(Output::ErrorFile) && !options_.expandedSource) {
    writeOutput(Output::ErrorFile, text);
    writeOutput(Output::ErrorFile, caret);
  } else if (outputs_.isOpen(Output::ErrorFile) && macros_.expansionsInErrorFile()) {
    writeOutput(Output::ErrorFile, caret);
  }
  if (outputs_.isOpen(Output::Listing)) listing_.write(std::string(options_.xrefName ? 32 : 24, ' ') + caret);
}

void Assembly::endOfMainChecks() {
  if (!listing_.mainClosed()) report(kListNesting);
  if (!conditions_.mainClosed()) report(kIfNesting);
  mainEnded_ = true;
}

void Assembly::endOfIncludeChecks(const SourceFrame::Levels& openedAt) {
  if (!listing_.includeClosed(openedAt.listLevel, openedAt.listEnabledLevel)) report(kListNesting);
  if (!conditions_.includeClosed(openedAt.ifDepth)) report(kIfNesting);
}

void Assembly::report(int code) {
  if (code == 0) return;
  if (reads_) reads_->reported();
  if (isFatal(code)) fatal(code);
  if (!pass2_ || lineState_.error) return;
  lineState_.error = code;
  std::size_t column = line_.pos + 1;
  const std::string_view text = line_.text();
  if (line_.atEnd() && line_.pos > 0 && isBlank(text[line_.pos - 1])) {
    std::size_t i = line_.pos - 1;
    while (i > 0 && isBlank(text[i])) --i;
    column = i + 1;
  }
  lineState_.errorColumn = column;
}

void Assembly::reportAt(int code, std::size_t position) {
  const std::size_t keep = line_.pos;
  line_.pos = position;
  report(code);
  line_.pos = keep;
}

}  // namespace tarn
