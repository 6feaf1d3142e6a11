// Macro definitions, calls and expansions, and system calls.
#include <utility>
#include <algorithm>

#include "macro_processor.h"
#include "fatal_stop.h"
#include "message_codes.h"
#include "processor.h"
#include "macro_substitution.h"
#include "macro_text.h"
#include "pseudo_ops.h"

namespace tarn {

// Frames stay allocated, since `level` alone says how many are live. The local counter restarts so
// that both passes number from 0, and a MAC_EXPANDING bit left behind would make the next call
// look like recursion. The name bits are kept.
void MacroProcessor::startPass() {
  state_.recording = nullptr;
  state_.recordedLines.clear();
  state_.skippingDefinition = false;
  state_.level = 0;
  state_.localCounter = 0;
  for (std::string& v : state_.textVariables) v.clear();
  state_.layoutList = state_.layoutError = state_.layoutComment = state_.layoutCompress = state_.layoutReplace = false;
  if (state_.anyDefined())
    symbols_.table().forEachUnordered([](Symbol& s) {
      if (s.body) s.body->calls = 0;
      if (s.isMacro()) s.value &= ~MAC_EXPANDING;
    });
}

// SYM_SET makes callIfMacro() refuse a macro until its definition is met again in pass 2. Those
// marked SYM_FROM_REF are left out and stay callable from the first line.
void MacroProcessor::endPass1() {
  if (state_.anyDefined())
    symbols_.table().forEachUnordered([](Symbol& s) {
      if (s.isMacro() && !s.has(SYM_FROM_REF)) s.flags |= SYM_SET;
    });
}

void MacroProcessor::recordDefinitionLine() {
  lineState_.copied = false;
  line_.pos = 0;
  line_.skipBlanks();
  if (line_.cur() == '.') {
    const std::size_t dot = line_.pos++;
    const std::string name = line_.readName();
    if (name == "MACRO" || name == "LOCALMACRO" || name == "ENDMACRO") {
      line_.skipBlanks();
      // These three act even while recording; any other line is stored as text. If the handler
      // reports an error, the rest of the line is not checked, so no second error follows from it.
      PseudoOps::find(name)->handler(parts_);
      if (lineState_.error) return;
      line_.skipBlanks();
      if (!line_.atEnd()) parts_.statement.report(kTrailingText);
      return;
    }
    line_.pos = dot;
  }
  std::string stored;
  if (state_.layoutComment) {
    stored = line_.text();
  } else {
    line_.skipStatement();
    std::size_t end = line_.pos;
    while (end > 0 && isBlank(line_.at(end - 1))) --end;
    std::size_t begin = 0;
    while (begin < end && isBlank(line_.at(begin))) ++begin;
    // Returns before MAC_BODY_STARTED is set, so such a line does not count as the start of the
    // body.
    if (begin == end) return;  // empty, or only a comment
    // Leading blanks are kept and only trailing ones go: a line of two blanks, `NOP`, a blank and
    // a comment is stored as two blanks and `NOP`.
    stored = std::string(line_.text().substr(0, end)) + "\n";
  }
  state_.recordedLines += stored;
  state_.recording->value |= MAC_BODY_STARTED;
  // Measured with the new lines, because the body may still hold those of pass 1. Qualifier
  // default, parameter defaults and local names count too; a total of exactly kMacroTextLimit
  // still fits.
  if (bodyOf(*state_.recording).textLengthWith(state_.recordedLines.size()) > kMacroTextLimit) throw FatalStop{kFatalMacroStorage};
}

void MacroProcessor::skipDefinitionLine() {
  lineState_.copied = false;
  line_.pos = 0;
  line_.skipBlanks();
  if (line_.take('.') && line_.readName() == "ENDMACRO") state_.skippingDefinition = false;
  line_.skipStatement();
}

// --- calls and expansions ----------------------------------------------

bool MacroProcessor::callIfMacro(std::string_view statementName) {
  // Most statement names are instructions': no lookup for those.
  if (!state_.mayBeMacro(statementName)) return false;
  const std::string name(statementName);
  Symbol* s = symbols_.table().find(name);
  // A macro defined in the source is callable once its .MACRO line has
  // been passed in this pass.
  if (!s || !s->isMacro() || s->has(SYM_SET)) return false;
  // Pass 1 marks the symbol as used, and recordUse() notes the cross reference in pass 2 only.
  // Both happen before the test below, so a name that then runs as an instruction is noted too.
  if (!parts_.statement.pass2()) s->flags |= SYM_USED;
  recordUse(name);
  if ((s->value & MAC_EXPANDING) && (s->value & MAC_REPLACE)) return false;  // the instruction of that name
  return true;
}

// Refusals and a bad bracketed argument return before the macro is marked or the level raised, so
// no expansion has to be undone. Once the frame is in place, nextExpansionLine() delivers the
// body.
void MacroProcessor::callMacro(Symbol& macro, std::size_t nameStart) {
  const int state = macro.value;
  if (state & MAC_RECORDING) {
    parts_.statement.report(kMacroCalledInDefinition);
    line_.skipStatement();
    return;
  }
  if (state & MAC_EXPANDING) {
    parts_.statement.report(kMacroRecursion);
    line_.skipStatement();
    return;
  }
  if (state_.level == kMacroNesting) {
    parts_.statement.report(kMacroNestingTooDeep);
    line_.skipStatement();
    return;
  }
  // defineSystemCall() keeps the width in bits 8 to 15 of the value: size 2 is stored as 16 << 8
  // and read back as 16. From 16 bits up, an odd location is padded with one zero byte where the
  // processor wants even instructions.
  const unsigned width = macro.isSystemCall() ? (static_cast<unsigned>(state) >> 8 & 0xFF) : 0;
  if (width >= 16 && parts_.processor.evenInstructions() && (parts_.code.location() & 1))
    parts_.code.emitByte(0);

  MacroBody& body = bodyOf(macro);
  if (state_.frames.size() < static_cast<std::size_t>(state_.level + 1)) state_.frames.resize(state_.level + 1);
  MacroFrame frame;
  frame.macro = &macro;
  // Each call draws fresh numbers, so the local names of two expansions of one macro differ.
  for (std::size_t i = 0; i < body.locals.size(); ++i) frame.localNumbers[i] = state_.localCounter++;
  // exitMacro() goes back to these, as it may leave in the middle of a condition or a .LIST level.
  frame.ifDepth = conditions_.depth();
  frame.listLevel = parts_.listing.state().level;
  frame.listEnabledLevel = parts_.listing.state().enabledLevel;

  std::size_t argText = 0;
  if (line_.cur() == '.') {
    ++line_.pos;
    frame.args[0] = textUpToBlank(line_, false);
    frame.givenMask |= 1;
  } else {
    frame.args[0] = body.qualifierDefault;
  }
  // Bit j of givenMask is set only for a parameter written in the call, which keeps it apart from
  // a default of the same text. For `A,,C` parameters 1 and 3 are given and 2 takes its default,
  // so the mask is 2 + 8 = 10.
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
          parts_.statement.report(kBadTextFunction);
          line_.skipStatement();
          return;
        }
        ++line_.pos;
        // A doubled `>` stands for one and does not end the text: `<a,b>>c>` passes `a,b>c` as a
        // single parameter.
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
    // Only parameters written in the call count towards the limit, not defaults or the qualifier;
    // 1023 characters pass and 1024 stop the run.
    argText += text.size();
    if (argText > kCallTextLimit) throw FatalStop{kFatalMacroStorage};
    frame.args[j] = std::move(text);
    frame.givenMask |= 1u << j;
    line_.take(',');
  }
  line_.skipBlanks();
  if (!line_.atEnd()) parts_.statement.report(kTooManyMacroItems);

  // Set on the symbol itself, as `state` is a copy taken at entry. From here a call of this macro
  // from its own body is seen as recursion.
  macro.value |= MAC_EXPANDING;
  state_.frames[static_cast<std::size_t>(state_.level)] = std::move(frame);
  ++state_.level;
  stats_.macroDepthReached = std::max(stats_.macroDepthReached, state_.level);
  ++body.calls;
  ++stats_.macroCalls;

  // The call line as the listing and the expanded source show it.
  const std::string text(line_.text());
  std::size_t comment = nameStart;
  while (comment < text.size() && text[comment] != ';' && text[comment] != '\\' && text[comment] != '\n') {
    // A comment sign inside a string is no comment. The string is skipped on a copy, which leaves
    // the position of the real line alone.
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
  if (state_.layoutList) {
    shown = text.substr(0, nameStart) + "; MACRO " + text.substr(nameStart, text.size() - 1 - nameStart);
  } else if (lineState_.hasLabel || comment < text.size() - 1) {
    // The call is cut out between label and comment: `L: ADDM 1 ;x` is shown as `L: ;x`. With
    // neither of them nothing is left to show, and the line is dropped from both outputs.
    shown = text.substr(0, nameStart) + text.substr(comment, text.size() - 1 - comment);
  } else {
    lineState_.notListed();
    lineState_.copied = false;
    shown = text.substr(0, text.size() - 1);
  }
  line_.set(shown);
  // Puts the position at the end of the rewritten line, so that none of it is read as a further
  // statement.
  line_.pos = line_.text().size() - 1;
}

// When the innermost body is used up its frame is dropped and the loop goes on in the caller,
// whose readPos already stands behind the call line.
bool MacroProcessor::nextExpansionLine() {
  while (state_.level > 0) {
    MacroFrame& frame = state_.frames[static_cast<std::size_t>(state_.level - 1)];
    const std::string& lines = bodyOf(*frame.macro).lines;
    if (frame.readPos < lines.size()) {
      std::size_t end = lines.find('\n', frame.readPos);
      if (end == std::string::npos) end = lines.size();
      const std::string text = lines.substr(frame.readPos, end - frame.readPos);
      frame.readPos = end + 1;
      // Under a false condition the text is passed on raw, so parameters in skipped lines are not
      // substituted.
      line_.set(conditions_.active() ? substitute(text, state_) : text);
      return true;
    }
    endExpansion();
  }
  return false;
}

// Clearing the bit is enough because recursion is refused: a macro has at most one live frame.
void MacroProcessor::endExpansion() {
  MacroFrame& frame = state_.frames[static_cast<std::size_t>(state_.level - 1)];
  frame.macro->value &= ~MAC_EXPANDING;
  --state_.level;
}

void MacroProcessor::exitMacro() {
  lineState_.copied = false;
  lineState_.notListed();
  if (state_.level == 0) {
    parts_.statement.report(kOutsideMacro);
    return;
  }
  // Read before endExpansion() lowers the level, since the frame holds the depths to restore.
  const MacroFrame& frame = state_.frames[static_cast<std::size_t>(state_.level - 1)];
  conditions_.returnTo(frame.ifDepth);
  parts_.listing.returnTo(frame.listLevel, frame.listEnabledLevel);
  endExpansion();
}

// Without its name bit a macro would not be found: callIfMacro() gives up on a clear bit before
// any lookup.
void MacroProcessor::macroDefined(const std::string& name) {
  state_.nameDefined(name);
  ++stats_.macrosDefined;
}

// --- system calls ------------------------------------------------------

bool MacroProcessor::defineSystemCall() {
  const int size = PseudoOps::readSizeSuffix(parts_);
  if (size < 0) return false;
  if (size == 0 || !isBlank(line_.cur())) {
    parts_.statement.report(kBadPseudoOperand);
    return false;
  }
  line_.skipBlanks();
  const std::string name = line_.readName();
  if (name.empty()) {
    parts_.statement.report(kBadPseudoOperand);
    return false;
  }
  auto found = parts_.run.lookupOrInsert(name);
  Symbol& s = *found.symbol;
  if (parts_.statement.pass2()) {
    // The first pass found the name taken; its error would go unseen.
    if (s.has(SYM_ERROR)) {
      parts_.statement.report(kMacroNameUsed);
      return false;
    }
    // Undoes the mark of endPass1(), so the call can be used from this line on. The body made in
    // pass 1 is kept as it is.
    s.flags &= static_cast<uint8_t>(~SYM_SET);
    return true;
  }
  if (!found.isNew) {
    // The mark lets pass 2 tell the clash from its own definition, as by then every such name is
    // already in the table.
    s.flags |= SYM_ERROR;
    parts_.statement.report(kMacroNameUsed);
    return false;
  }
  s.flags |= SYM_LABEL | SYM_MACRO | SYM_DEFINED;
  state_.nameDefined(name);
  ++stats_.macrosDefined;
  s.value = (8 * size) << 8 | (state_.layoutReplace ? MAC_REPLACE : 0);
  MacroBody& body = bodyOf(s);
  // A system call is a macro of one line, expanded like the others: size 2 and the name `EXIT`
  // store a tab, `.16`, a tab and `EXIT%1`, where %1 takes the first parameter.
  body.lines = "\t." + std::to_string(8 * size) + "\t" + name + "%1\n";
  body.recordedOnce = true;
  body.firstPassLength = body.textLength();
  return true;
}

}  // namespace tarn
