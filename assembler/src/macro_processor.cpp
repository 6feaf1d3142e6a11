// Macro definitions, calls and expansions, and system calls.
#include <utility>
#include <algorithm>

#include "assembly.h"
#include "message_codes.h"
#include "macro_substitution.h"
#include "macro_text.h"
#include "pseudo_ops.h"

namespace tarn {

void Assembly::resetMacros() {
  macros_.recording = nullptr;
  macros_.recordedLines.clear();
  macros_.skippingDefinition = false;
  macros_.level = 0;
  macros_.localCounter = 0;
  for (std::string& v : macros_.textVariables) v.clear();
  macros_.layoutList = macros_.layoutError = macros_.layoutComment = macros_.layoutCompress = macros_.layoutReplace = false;
  if (macros_.anyDefined())
    symbols_.table().forEachUnordered([](Symbol& s) {
      if (s.body) s.body->calls = 0;
      if (s.isMacro()) s.value &= ~MAC_EXPANDING;
    });
}

void Assembly::recordDefinitionLine() {
  lineState_.copied = false;
  line_.pos = 0;
  line_.skipBlanks();
  if (line_.cur() == '.') {
    const std::size_t dot = line_.pos++;
    const std::string name = line_.readName();
    if (name == "MACRO" || name == "LOCALMACRO" || name == "ENDMACRO") {
      line_.skipBlanks();
      PseudoOps::find(name)->handler(pseudoParts_);
      if (lineState_.error) return;
      line_.skipBlanks();
      if (!line_.atEnd()) report(kTrailingText);
      return;
    }
    line_.pos = dot;
  }
  std::string stored;
  if (macros_.layoutComment) {
    stored = line_.text();
  } else {
    line_.skipStatement();
    std::size_t end = line_.pos;
    while (end > 0 && isBlank(line_.at(end - 1))) --end;
    std::size_t begin = 0;
    while (begin < end && isBlank(line_.at(begin))) ++begin;
    if (begin == end) return;  // empty, or only a comment
    stored = std::string(line_.text().substr(0, end)) + "\n";
  }
  macros_.recordedLines += stored;
  macros_.recording->value |= MAC_BODY_STARTED;
  if (bodyOf(*macros_.recording).textLengthWith(macros_.recordedLines.size()) > kMacroTextLimit) fatal(kFatalMacroStorage);
}

void Assembly::skipDefinitionLine() {
  lineState_.copied = false;
  line_.pos = 0;
  line_.skipBlanks();
  if (line_.take('.') && line_.readName() == "ENDMACRO") macros_.skippingDefinition = false;
  line_.skipStatement();
}

// --- calls and expansions ----------------------------------------------

bool Assembly::callIfMacro(std::string_view statementName) {
  // Most statement names are instructions': no lookup for those.
  if (!macros_.mayBeMacro(statementName)) return false;
  const std::string name(statementName);
  Symbol* s = symbols_.table().find(name);
  // A macro defined in the source is callable once its .MACRO line has
  // been passed in this pass.
  if (!s || !s->isMacro() || s->has(SYM_SET)) return false;
  if (!pass2_) s->flags |= SYM_USED;
  recordUse(name);
  if ((s->value & MAC_EXPANDING) && (s->value & MAC_REPLACE)) return false;  // the instruction of that name
  return true;
}

void Assembly::callMacro(Symbol& macro, std::size_t nameStart) {
  const int state = macro.value;
  if (state & MAC_RECORDING) {
    report(kMacroCalledInDefinition);
    line_.skipStatement();
    return;
  }
  if (state & MAC_EXPANDING) {
    report(kMacroRecursion);
    line_.skipStatement();
    return;
  }
  if (macros_.level == kMacroNesting) {
    report(kMacroNestingTooDeep);
    line_.skipStatement();
    return;
  }
  const unsigned width = macro.isSystemCall() ? (static_cast<unsigned>(state) >> 8 & 0xFF) : 0;
  if (width >= 16 && proc_.description && proc_.description->evenInstructions() && (location() & 1)) emitByte(0);

  MacroBody& body = bodyOf(macro);
  if (macros_.frames.size() < static_cast<std::size_t>(macros_.level + 1)) macros_.frames.resize(macros_.level + 1);
  MacroFrame frame;
  frame.macro = &macro;
  for (std::size_t i = 0; i < body.locals.size(); ++i) frame.localNumbers[i] = macros_.localCounter++;
  frame.ifDepth = conditions_.depth();
  frame.listLevel = listing_.state().level;
  frame.listEnabledLevel = listing_.state().enabledLevel;

  std::size_t argText = 0;
  if (line_.cur() == '.') {
    ++line_.pos;
    frame.args[0] = textUpToBlank(line_, false);
    frame.givenMask |= 1;
  } else {
    frame.args[0] = body.qualifierDefault;
  }
  for (std::size_t j = 1; j <= kMacroParameters; ++j) {
    line_.skipBlanks();
    static const std::string kNoDefault;
    const std::string& fallback = j <= body.defaults.size() ? body.defaults[j - 1] : kNoDefault;
    if (line_.atEnd()) {
      frame.args[j] = fallback;
      continue;
    }
    if (line_.take(',')) {
      frame.args[j] = fallback;
      continue;
    }
    std::string text;
    if (line_.take('<')) {
      for (;;) {
        const char c = line_.cur();
        if (c == '\0' || c == '\n' || c == '\r') {
          report(kBadTextFunction);
          line_.skipStatement();
          return;
        }
        ++line_.pos;
        if (c == '>') {
          if (line_.cur() != '>') break;
          ++line_.pos;
        }
        text.push_back(c);
      }
      line_.skipBlanks();
    } else {
      text = textUpToComma(line_);
    }
    argText += text.size();
    if (argText > kCallTextLimit) fatal(kFatalMacroStorage);
    frame.args[j] = std::move(text);
    frame.givenMask |= 1u << j;
    line_.take(',');
  }
  line_.skipBlanks();
  if (!line_.atEnd()) report(kTooManyMacroItems);

  macro.value |= MAC_EXPANDING;
  macros_.frames[static_cast<std::size_t>(macros_.level)] = std::move(frame);
  ++macros_.level;
  stats_.macroDepthReached = std::max(stats_.macroDepthReached, macros_.level);
  ++body.calls;
  ++stats_.macroCalls;

  // The call line as the listing and the expanded source show it.
  const std::string text(line_.text());
  std::size_t comment = nameStart;
  while (comment < text.size() && text[comment] != ';' && text[comment] != '\\' && text[comment] != '\n') {
    if (text[comment] == '"') {
      LineBuffer scan = line_;
      scan.pos = comment;
      scan.skipString();
      comment = scan.pos;
    } else {
      ++comment;
    }
  }
  std::string shown;
  if (macros_.layoutList) {
    shown = text.substr(0, nameStart) + "; MACRO " + text.substr(nameStart, text.size() - 1 - nameStart);
  } else if (lineState_.hasLabel || comment < text.size() - 1) {
    shown = text.substr(0, nameStart) + text.substr(comment, text.size() - 1 - comment);
  } else {
    lineState_.notListed();
    lineState_.copied = false;
    shown = text.substr(0, text.size() - 1);
  }
  line_.set(shown);
  line_.pos = line_.text().size() - 1;
}

bool Assembly::nextExpansionLine() {
  while (macros_.level > 0) {
    MacroFrame& frame = macros_.frames[static_cast<std::size_t>(macros_.level - 1)];
    const std::string& lines = bodyOf(*frame.macro).lines;
    if (frame.readPos < lines.size()) {
      std::size_t end = lines.find('\n', frame.readPos);
      if (end == std::string::npos) end = lines.size();
      const std::string text = lines.substr(frame.readPos, end - frame.readPos);
      frame.readPos = end + 1;
      line_.set(conditions_.active() ? substitute(text, macros_) : text);
      return true;
    }
    endExpansion();
  }
  return false;
}

void Assembly::endExpansion() {
  MacroFrame& frame = macros_.frames[static_cast<std::size_t>(macros_.level - 1)];
  frame.macro->value &= ~MAC_EXPANDING;
  --macros_.level;
}

void Assembly::exitMacro() {
  lineState_.copied = false;
  lineState_.notListed();
  if (macros_.level == 0) {
    report(kOutsideMacro);
    return;
  }
  const MacroFrame& frame = macros_.frames[static_cast<std::size_t>(macros_.level - 1)];
  conditions_.returnTo(frame.ifDepth);
  listing_.returnTo(frame.listLevel, frame.listEnabledLevel);
  endExpansion();
}

void Assembly::macroDefined(const std::string& name) {
  macros_.nameDefined(name);
  ++stats_.macrosDefined;
}

// --- system calls ------------------------------------------------------

bool Assembly::defineSystemCall() {
  const int size = PseudoOps::readSizeSuffix(pseudoParts_);
  if (size < 0) return false;
  if (size == 0 || !isBlank(line_.cur())) {
    report(kBadPseudoOperand);
    return false;
  }
  line_.skipBlanks();
  const std::string name = line_.readName();
  if (name.empty()) {
    report(kBadPseudoOperand);
    return false;
  }
  auto found = lookupOrInsert(name);
  Symbol& s = *found.symbol;
  if (pass2_) {
    // The first pass found the name taken; its error would go unseen.
    if (s.has(SYM_ERROR)) {
      report(kMacroNameUsed);
      return false;
    }
    s.flags &= static_cast<uint8_t>(~SYM_SET);
    return true;
  }
  if (!found.isNew) {
    s.flags |= SYM_ERROR;
    report(kMacroNameUsed);
    return false;
  }
  s.flags |= SYM_LABEL | SYM_MACRO | SYM_DEFINED;
  macros_.nameDefined(name);
  ++stats_.macrosDefined;
  s.value = (8 * size) << 8 | (macros_.layoutReplace ? MAC_REPLACE : 0);
  MacroBody& body = bodyOf(s);
  body.lines = "\t." + std::to_string(8 * size) + "\t" + name + "%1\n";
  body.recordedOnce = true;
  body.firstPassLength = body.textLength();
  return true;
}

}  // namespace tarn
