// The statements of macro definitions, of their text variables and layout.
#include "fatal_stop.h"
#include "macro_text.h"
#include "message_codes.h"
#include "pseudo_ops.h"

namespace tarn {
namespace {

constexpr std::size_t kTextVariableLength = 255;

}  // namespace

// --- definitions -------------------------------------------------------

namespace {

// Reads the head of a definition and leaves macros.recording set, which is what localMacroNames
// and endDefinition test for. A head that can't be used sets skippingDefinition instead, so its
// body isn't recorded.
void defineMacro(PseudoParts& p, MacroProcessing& macros) {
  LineBuffer& line = p.line;
  p.statement.notCopiedToExpandedSource();
  // A .MACRO inside a definition also gives up the outer one: its recording ends here and it never
  // becomes complete through endDefinition.
  if (macros.recording) {
    p.statement.report(kMacroInDefinition);
    macros.recording = nullptr;
    macros.skippingDefinition = true;
    line.skipStatement();
    return;
  }
  const std::string name = line.readName();
  if (name.empty()) {
    p.statement.report(kMacroWithoutName);
    macros.skippingDefinition = true;
    line.skipStatement();
    return;
  }
  auto found = p.run.lookupOrInsert(name);
  Symbol& s = *found.symbol;
  // Only pass 1 enters names. A name it meets a second time gets SYM_ERROR, and as the flag stays
  // with the symbol, the test below also refuses the first definition when pass 2 reaches it.
  if (!p.statement.pass2()) {
    if (found.isNew) {
      s.flags = SYM_MACRO | SYM_DEFINED;
      p.run.macroDefined(name);
    } else {
      s.flags |= SYM_ERROR;
    }
  }
  if (s.has(SYM_ERROR) || !s.isMacro()) {
    p.statement.report(kMacroNameUsed);
    macros.skippingDefinition = true;
    line.skipStatement();
    return;
  }
  s.flags &= static_cast<uint8_t>(~SYM_SET);  // callable again once passed
  // Assigning the whole value drops MAC_COMPLETE and MAC_BODY_STARTED of an earlier recording, so
  // .LOCALMACRO is accepted again. The REPLACE setting is fixed here, and a later .LAYOUTMACRO
  // changes only macros defined after it.
  s.value = MAC_RECORDING | (macros.layoutReplace ? MAC_REPLACE : 0);
  MacroBody& body = bodyOf(s);
  // The body is kept between recordings; without clearing, the second one would append its
  // defaults and locals to those of the first.
  body.qualifierDefault.clear();
  body.defaults.clear();
  body.locals.clear();
  macros.recording = &s;
  macros.recordedLines.clear();

  if (line.cur() == '.') {
    ++line.pos;
    body.qualifierDefault = textUpToBlank(line, true);
    line.skipBlanks();
  }
  if (!line.take(',')) return;  // anything else is left for the statement's end check
  for (;;) {
    line.skipBlanks();
    // Tested before reading, so exactly kMacroParameters defaults fit. One more is reported, but
    // the recording goes on with those already taken.
    if (body.defaults.size() == kMacroParameters) {
      p.statement.report(kTooManyMacroItems);
      line.skipStatement();
      return;
    }
    body.defaults.push_back(textUpToComma(line));
    if (!line.take(',')) return;
  }
}

}  // namespace

void PseudoOps::macro(PseudoParts& p) { p.run.macroStatement(defineMacro); }

namespace {

void localMacroNames(PseudoParts& p, MacroProcessing& macros) {
  p.statement.notCopiedToExpandedSource();
  if (!macros.recording) {
    p.statement.report(kOutsideMacro);
    p.line.skipStatement();
    return;
  }
  if (macros.recording->value & MAC_BODY_STARTED) {
    p.statement.report(kLocalMacroMisplaced);
    p.line.skipStatement();
    return;
  }
  // Set here and tested above, so a second .LOCALMACRO in the same definition is reported as
  // misplaced. All local names must stand in one statement.
  macros.recording->value |= MAC_BODY_STARTED;
  MacroBody& body = bodyOf(*macros.recording);
  do {
    const std::string name = p.line.readName();
    if (name.empty()) {
      p.statement.report(kBadPseudoOperand);
      return;
    }
    if (body.locals.size() == kMacroParameters) {
      p.statement.report(kTooManyMacroItems);
      p.line.skipStatement();
      return;
    }
    body.locals.push_back(name);
  } while (p.line.takeComma());
}

}  // namespace

void PseudoOps::localmacro(PseudoParts& p) { p.run.macroStatement(localMacroNames); }

namespace {

void endDefinition(PseudoParts& p, MacroProcessing& macros) {
  p.statement.notCopiedToExpandedSource();
  if (!macros.recording) {
    p.statement.report(kOutsideMacro);
    return;
  }
  Symbol& s = *macros.recording;
  MacroBody& body = bodyOf(s);
  body.lines = macros.recordedLines;
  // A second recording goes into the storage of the first and may not grow.
  if (body.recordedOnce && body.textLength() > body.firstPassLength) throw FatalStop{kFatalMacroStorage};
  // Only the first recording sets the limit. If it had 120 characters, a later one may have up to
  // 120, and 121 stops the run.
  if (!body.recordedOnce) {
    body.recordedOnce = true;
    body.firstPassLength = body.textLength();
  }
  // The other bits stay, among them MAC_REPLACE chosen at the head.
  s.value = (s.value & ~MAC_RECORDING) | MAC_COMPLETE;
  macros.recording = nullptr;
  macros.recordedLines.clear();
}

}  // namespace

void PseudoOps::endmacro(PseudoParts& p) { p.run.macroStatement(endDefinition); }

namespace {

void setTextVariable(PseudoParts& p, MacroProcessing& macros) {
  p.statement.notCopiedToExpandedSource();
  // Text variables belong to expansions, so the test is for the level and not, as in the
  // statements above, for a recording.
  if (macros.level == 0) {
    p.statement.report(kOutsideMacro);
    p.line.skipStatement();
    return;
  }
  if (!p.statement.evaluate(4, EV_NO_COMPARE | EV_PASS1_VALUE | EV_REPORT)) return;
  const int32_t n = p.statement.exprValue();
  // Four bits reach up to 15, but the variables are numbered 0 to 9. The test must come before n
  // is used as an index.
  if (n > 9) {
    p.statement.report(kOverflow);
    return;
  }
  // Without a comma the text stays empty, which clears the variable. Longer text is cut to 255
  // characters without a report.
  std::string text;
  if (p.line.takeComma()) text = textUpToBlank(p.line, false);
  if (text.size() > kTextVariableLength) text.resize(kTextVariableLength);
  macros.textVariables[static_cast<std::size_t>(n)] = text;
  p.statement.listValue(static_cast<uint32_t>(n));
}

}  // namespace

void PseudoOps::varmacro(PseudoParts& p) { p.run.macroStatement(setTextVariable); }

namespace {

// LIST, ERROR, COMMENT and COMPRESS can only be switched on here; REPLACE takes TRUE or FALSE and
// keeps its old value when the word is neither. Options before a bad one stay set.
void macroLayout(PseudoParts& p, MacroProcessing& macros) {
  p.statement.notCopiedToExpandedSource();
  LineBuffer& line = p.line;
  do {
    const std::string option = line.readName();
    if (option == "LIST") macros.layoutList = true;
    else if (option == "ERROR") macros.layoutError = true;
    else if (option == "COMMENT") macros.layoutComment = true;
    else if (option == "COMPRESS") macros.layoutCompress = true;
    else if (option == "REPLACE") {
      if (!PseudoOps::readTrueFalse(p, macros.layoutReplace)) return;
    } else {
      p.statement.report(kBadPseudoOperand);
      return;
    }
  } while (line.takeComma());
}

}  // namespace

void PseudoOps::layoutmacro(PseudoParts& p) { p.run.macroStatement(macroLayout); }


}  // namespace tarn
