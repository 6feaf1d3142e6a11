/*
 * Gives each condition the assembler reports a fixed number, which is also the key for its text in
 * the message table. The number alone decides whether a message is fatal, so a new code has to be
 * placed on the right side of 100.
 */
#pragma once
// Message codes: 1-100 are line errors, above 100 fatal. The texts live in
// the message file, so only the numbers are part of the program.

namespace tarn {

// MessageTable keeps and compares codes as one byte, so they must stay below 256: 257 would find
// the text of 1.
enum Msg : int {
  kNoError = 0,
  kMissingParen = 1,
  kBadCharConstant = 2,
  kBadDigit = 4,
  kOverflow = 5,
  kOperandExpected = 6,
  kTooDeep = 7,
  kBadStatementStart = 10,
  kBadLocalName = 12,
  kUnknownPseudo = 13,
  kIfNesting = 14,
  kListNesting = 15,
  kLabelNotAllowed = 16,
  kLocationWrapped = 20,
  kOutOfRange = 21,
  kBadPseudoOperand = 22,
  kSymbolConflict = 30,
  kUndefinedSymbol = 31,
  kNotRelative = 32,
  kOperandRejected = 41,
  kCommaExpected = 42,
  kMnemonicLength = 43,
  kUnknownMnemonic = 44,
  kBlankExpected = 45,
  kTrailingText = 46,
  kErrorDirective = 47,
  kMacroNameUsed = 50,
  kMacroInDefinition = 51,
  kMacroWithoutName = 52,
  kOutsideMacro = 53,
  kLocalMacroMisplaced = 54,
  kTooManyMacroItems = 55,
  kMacroCalledInDefinition = 56,
  kMacroRecursion = 57,
  kMacroNestingTooDeep = 58,
  kBadTextFunction = 60,

  kFatalBadDescription = 101,
  kFatalFileNotFound = 103,
  kFatalSourceOpen = 104,
  kFatalOutputCreate = 105,
  kFatalNoProcessor = 106,
  kFatalDescriptionVersion = 108,
  kFatalNoSource = 109,
  kFatalPassMismatch = 110,
  kFatalCallNesting = 111,
  kFatalEndInMacro = 113,
  kFatalMacroStorage = 114,
  kFatalAfterCode = 117,
};

// 100 itself is still a line error; 101 is the first fatal code.
inline bool isFatal(int code) { return code > 100; }

}  // namespace tarn
