#pragma once
// The small records a document is made of: its lines, the items its lines
// give the project tree, its undo history, the colour runs of the line last
// analysed and the place of a cursor.
#include <cstdint>
#include <string>

namespace zede::wren {

// The byte that closes every text; it belongs to the text.
constexpr char kEndMark = 0x1A;

// Index of the Folio directive a line carries; kOrdinaryLine when none.
enum LineType : uint8_t {
  kLineTitle = 0,
  kLineTitre = 1,
  kLineConst = 2,
  kLineVar = 3,
  kLineModule = 4,
  kLineProg = 5,
  kLineRout = 6,
  kLineMacro = 7,
  kLineIn = 8,
  kLineOut = 9,
  kLineMod = 10,
  kLineIom = 11,
  kLineB = 12,
  kLineE = 13,
  kLineI = 14,
  kLineImage = 15,
  kLineError = 16,
  kLineTable = 17,
  kOrdinaryLine = 18,
};

// Block-comment state the C handler keeps per line.
enum CommentState : uint8_t {
  kCommentOpens = 2,   // the line ends inside a block comment it opened
  kCommentCloses = 4,  // the line closes a block comment of an earlier line
};

struct LineEntry {
  // Bytes of the line with its LF (the last line counts the end mark).
  // Wider than a Windows line needs: editing can join or paste lines past
  // 65,535 bytes, and the table must still agree with the text.
  uint32_t length = 1;
  uint16_t height = 0;  // twips as last drawn; 0 = not measured
  uint8_t type = kOrdinaryLine;
  uint8_t commentState = 0;
};

enum AttachmentKind : int32_t {
  kAttachInsert = 1,
  kAttachReference = 2,
  kAttachProcessor = 3,
  kAttachErrors = 4,
  kAttachTitle = 5,
  kAttachImages = 6,
};

// Project-tree category caption of an attachment kind ("Insert", ...).
const char* attachmentKindName(int kind);

enum PictureKind : uint8_t {
  kPictureUnknown = 0,
  kPictureBitmap = 1,
  kPictureMetafile = 2,
};

// A loaded bitmap or metafile; what it is belongs to the platform.
using PictureHandle = void*;

constexpr size_t kAttachmentTextMax = 250;

struct LineAttachment {
  int32_t kind = 0;
  int32_t line = 0;
  int32_t id = 0;
  std::string text;  // at most kAttachmentTextMax bytes
  uint8_t pictureKind = kPictureUnknown;  // Images only
  PictureHandle picture = nullptr;        // Images only
};

enum UndoKind : int32_t {
  kUndoInsertedChar = 1,
  kUndoDeletedChar = 2,
  kUndoDeletedRange = 3,
  kUndoInsertedText = 4,
};

struct UndoRecord {
  int32_t kind = 0;
  int32_t position = 0;
  // DeletedChar: the byte; InsertedText: the byte count.
  int32_t data = 0;
  // DeletedRange: the deleted bytes. Kept with their length, so that a
  // range holding a zero byte comes back whole.
  std::string deleted;
};

enum SyntaxClass : int32_t {
  kClassSpaces = 0,
  kClassLabels = 1,
  kClassComments = 2,
  kClassPseudos = 3,
  kClassMnemonics = 4,
  kClassAssignments = 5,
  kClassStrings = 6,
  kClassOperands = 7,
  kClassErrors = 8,
};

constexpr int kSyntaxClassCount = 9;
// Element name of a syntax class in the Editor options ("Spaces", ...).
const char* syntaxClassName(int syntaxClass);

struct ColourRun {
  int32_t syntaxClass = kClassSpaces;
  int32_t start = 0;  // offset in the line
  int32_t length = 0;
};

constexpr int kMaxColourRuns = 128;

struct TextCursor {
  int32_t position = 0;
  int32_t column = 0;
  int32_t line = 0;
  int32_t lineStart = 0;
};

// A change of a document's text as its watchers hear of it, once the line
// table holds it: `removed` bytes taken out at `position`, then `inserted`
// bytes put in there.
struct TextChange {
  int32_t position = 0;
  int32_t removed = 0;
  int32_t inserted = 0;
  // The cursor the change was made through, which the change itself moves;
  // null when none was (error markers, undo, loading).
  const TextCursor* by = nullptr;

  // Where a place in the text stands after the change: a place at or after
  // the change moves with the bytes that follow it, one inside the removed
  // bytes goes to where they were.
  int32_t moved(int32_t place) const {
    if (place < position) return place;
    if (place >= position + removed) return place - removed + inserted;
    return position;
  }
};

// Keeps places in a document's text (a caret, a selection) that must keep
// agreeing with it whoever changes it.
class TextWatcher {
 public:
  virtual ~TextWatcher() = default;
  virtual void textChanged(const TextChange& change) = 0;
};

enum CursorMove {
  kMoveLeft = 1,
  kMoveRight = 2,
  kMoveFromLineColumn = 3,
  kMoveFromPosition = 4,
  kMoveWordLeft = 5,
  kMoveWordRight = 6,
};

enum CharClass {
  kCharWord = 0,
  kCharDelimiter = 1,
  kCharSpace = 2,
};

}  // namespace zede::wren
