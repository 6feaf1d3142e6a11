#pragma once
// One source file held by the editor: its text closed by the end mark, the
// table of its lines, the language handler that knows its
// syntax, the items its lines give the project tree, the values of its
// header block and its undo history.
#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "document_types.h"
#include "safe_save.h"
#include "line_store.h"
#include "text_store.h"

namespace zede::wren {

class LanguageHandler;
struct DocumentHooks;

// The language index of a path no language claims.
constexpr int kNoLanguage = -1;

constexpr size_t kNameMax = 255;
constexpr size_t kVersionMax = 15;
constexpr size_t kHeaderLineMax = 1023;
constexpr size_t kErrorMarkerTextMax = 255;
// Longest line a loaded file keeps; longer ones are split.
constexpr int kLoadLineMax = 4096;
constexpr int32_t kTextGrowth = 65536;
constexpr int32_t kLineGrowth = 4096;

// Hands out the ids of attachments. The documents of one editor share one,
// so that ids only grow across them: the markers a build made are those
// newer than every attachment that stood before it.
class AttachmentIds {
 public:
  int32_t next() { return next_++; }

 private:
  int32_t next_ = 1;
};

// What a document's owner gives it when it is made.
struct DocumentStart {
  uint32_t number = 1;  // the "Untitled" name's number
  AttachmentIds* attachmentIds = nullptr;  // none: the document counts its own
  size_t textBlockBytes = TextStore::kDefaultBlockTarget;  // tests make it small
};

class Document {
 public:
  // Empty, named "Untitled" and its number, no handler yet.
  explicit Document(const DocumentStart& start = {});
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  // --- name and language ---
  // Only names: which language the name asks for is its opener's choice.
  void setName(const std::string& path);
  // The handler of the document's language, chosen by whoever opens it;
  // null drops it. A new language classifies every line again, and an
  // untitled document takes the language's first extension.
  void setHandler(std::unique_ptr<LanguageHandler> handler);
  const std::string& name() const { return name_; }
  const std::string& directory() const { return directory_; }
  uint32_t documentNumber() const { return documentNumber_; }
  LanguageHandler* handler() const { return handler_.get(); }
  bool isUntitled() const;  // name begins with "Untitled"

  // --- files ---
  // Reads a file (or the name with ".asi", then ".asm" appended); false
  // when none can be read, and the text is then what it was. `unreadable`
  // then tells why a file that is there could not be read (it is never
  // taken for an empty one), and stays empty when there is no file under
  // any of the names.
  bool loadFromFile(const std::string& path, std::string& unreadable);
  bool loadFromFile(const std::string& path);
  // Writes the text, with its header block unless `plain` or the setting
  // says not to; a plain save turns Folio directives into comments. On
  // failure tells the user "Error saving file <path>", leaves the file on
  // disk as it was and returns false.
  bool saveToFile(const std::string& path, bool plain, files::FileSystem& files = files::systemFiles());
  bool reloadDocument(std::string& unreadable);
  bool reloadDocument();
  bool saveDocument(files::FileSystem& files = files::systemFiles());

  // --- text and lines ---
  char byteAt(int32_t position) const { return text_.at(position); }
  // The bytes from `position` to the end of its line, its LF or the end mark
  // included, lie in one piece; `run` receives how many bytes do (at least
  // those). Valid until the next change of the text.
  const char* textAt(int32_t position, int32_t* run = nullptr) const {
    return text_.bytesAt(position, run);
  }
  // The bytes from `from` up to `to`.
  std::string textRange(int32_t from, int32_t to) const { return text_.copy(from, to - from); }
  // Calls `piece(bytes, count)` for the pieces of the bytes from `from` up
  // to `to`, in order.
  template <class Piece>
  void forEachPiece(int32_t from, int32_t to, Piece piece) const {
    text_.forEachPiece(from, to - from, piece);
  }
  int32_t length() const { return text_.length(); }
  int32_t capacity() const { return text_.capacity(); }
  int32_t lineCount() const { return static_cast<int32_t>(lines_.size()); }
  int32_t lineCapacity() const { return static_cast<int32_t>(lines_.capacity()); }
  const LineEntry& line(int32_t index) const { return lines_[index]; }
  LineEntry& line(int32_t index) { return lines_[index]; }
  int32_t lineStart(int32_t index) const;
  // The bytes of a line without its LF or the end mark.
  std::string lineText(int32_t index) const;
  TextCursor cursorAt(int32_t position) const;
  TextCursor cursorAtLine(int32_t index) const;

  // --- the four primitive changes and undo ---
  void insertChar(TextCursor& cursor, char byte, bool noRecord = false);
  void deleteChar(TextCursor& cursor, bool noRecord = false);
  void insertText(TextCursor& cursor, const char* bytes, bool noRecord = false);
  void insertText(TextCursor& cursor, const char* bytes, size_t count, bool noRecord = false);
  void deleteRange(TextCursor& cursor, int32_t a, int32_t b, bool noRecord = false);
  // Position the caret takes after undoing the newest change; -1 when
  // there is nothing to undo.
  int32_t undoLast();
  // Makes the change undone last once more (recorded for undo again) and
  // answers the caret's position, or -1 when nothing was undone since the
  // last change made otherwise.
  int32_t redoLast();
  bool canRedo() const { return !redo_.empty(); }
  // Oldest first.
  const std::vector<UndoRecord>& undoRecords() const { return undo_; }
  // Empties the undo and the redo history.
  void clearUndo();

  // --- cursor and characters ---
  void moveCursor(TextCursor& cursor, int mode) const;
  CharClass charClass(int32_t position) const;

  // --- colouring, classification ---
  void analyseLine(int32_t lineIndex, int32_t position);
  void rebuildLines(bool keepTable);
  void classifyLine(const TextCursor& cursor);
  void resetLineHeights();
  // Every change of a line's entry (its text, type or cached height reset)
  // counts one layout change, so that a view can tell whether the tops of
  // the lines it knows still stand where they stood.
  uint64_t layoutVersion() const { return layoutVersion_; }
  // The lowest line changed since `version`: INT32_MAX when none, 0 when
  // `version` is too old to tell.
  int32_t lowestLayoutChangeSince(uint64_t version) const;

  // --- attachments (newest first) ---
  LineAttachment* findAttachment(int32_t lineIndex);
  // Takes a fresh id for it, tells the project tree.
  LineAttachment& addAttachment(int32_t kind, int32_t lineIndex, const std::string& text);
  void setAttachmentText(LineAttachment& attachment, const std::string& text);
  void removeAttachment(int32_t lineIndex);
  void removeAttachment(LineAttachment& attachment);
  // Moves the attachments of lines after `afterLine` by delta lines.
  void shiftAttachments(int32_t afterLine, int32_t delta);
  const std::list<LineAttachment>& attachments() const { return attachments_; }

  // --- watchers of the text, told of every change whoever makes it ---
  void addWatcher(TextWatcher& watcher);
  void removeWatcher(TextWatcher& watcher);

  // A document is changed only on the thread that made it, the one that
  // draws it: a change from any other thread ends the program with a
  // message rather than race with the drawing. Every change passes here.
  void requireOwnerThread(const char* change) const;

  // What the window layer does for the document; its owner keeps them.
  void setHooks(const DocumentHooks& hooks) { hooks_ = &hooks; }
  const DocumentHooks& hooks() const { return *hooks_; }

  // --- error markers ---
  // Inserts "\error:<column>|<message>" above the line that was line
  // `sourceLine` (from 0) before any markers stood in the text.
  void insertErrorMarker(int32_t sourceLine, int32_t column, const std::string& message);
  void removeErrorMarkers();

  // --- state every part of the editor reads ---
  bool modified = false;
  std::string version = "1.0";  // at most kVersionMax characters
  std::string script;
  std::array<ColourRun, kMaxColourRuns> runs{};
  int32_t runCount = 0;

 private:
  friend class DocumentLoader;
  friend class DocumentSaver;

  int32_t lineOfPosition(int32_t position, int32_t* start) const;
  void rememberLine(int32_t index, int32_t start) const;
  void classifyLines(int32_t first, int32_t count, int32_t firstStart);
  void classifyLineWith(const TextCursor& cursor, LineAttachment* remembered);
  LineAttachment& attachmentOfKind(LineAttachment* current, int32_t kind, int32_t lineIndex,
                                   const std::string& text);
  void releasePicture(LineAttachment& attachment);
  void eraseAttachment(std::list<LineAttachment>::iterator it);
  void shiftUndoPositions(int32_t from, int32_t delta);
  // Pushes `change` for undo unless `noRecord`; ends the redo history
  // unless undo or redo itself makes the change.
  void record(bool noRecord, UndoRecord change);
  // Undo and redo: the newest change of `from` reversed, the record of the
  // reversal pushed on `to`.
  int32_t replay(std::vector<UndoRecord>& from, std::vector<UndoRecord>& to);
  // Makes the reverse of a recorded change without recording it; answers
  // the record of what it made and where the caret goes, or nothing when
  // the text no longer allows it.
  std::optional<UndoRecord> reverse(const UndoRecord& done, int32_t& caret);
  // `by`: the cursor the change goes through, which its caller moves.
  void rawInsert(int32_t position, const char* bytes, int32_t count, const TextCursor* by);
  void rawDelete(int32_t position, int32_t count, const TextCursor* by);
  void tellWatchers(const TextChange& change);
  // A cursor left behind by a change it did not see is put back in the
  // text before it is used.
  void keepInText(TextCursor& cursor) const;
  void renamed();

  TextStore text_;
  LineStore lines_{kLineGrowth};
  std::string name_;
  std::string directory_;
  uint32_t documentNumber_;
  AttachmentIds ownAttachmentIds_;
  AttachmentIds* attachmentIds_;
  std::unique_ptr<LanguageHandler> handler_;
  const DocumentHooks* hooks_;
  std::list<LineAttachment> attachments_;
  std::vector<UndoRecord> undo_;
  // The reversals undo made, newest last: redo reverses them again.
  std::vector<UndoRecord> redo_;
  // Undo and redo make their changes through the public primitives, which
  // otherwise end the redo history.
  bool replaying_ = false;
  std::vector<TextWatcher*> watchers_;
  std::thread::id owner_ = std::this_thread::get_id();
  // A line whose start is known, so that finding a line near the last one
  // looked up (or near either end) does not add up the whole table.
  mutable int32_t knownLine_ = 0;
  mutable int32_t knownStart_ = 0;
  void layoutChanged(int32_t line) {
    recentChanges_[layoutVersion_ % recentChanges_.size()] = line;
    ++layoutVersion_;
  }
  uint64_t layoutVersion_ = 0;
  std::array<int32_t, 64> recentChanges_{};
};

}  // namespace zede::wren
