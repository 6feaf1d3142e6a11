/*
 * Sets a document up, finds lines and positions in its text and reports its changes. Line starts
 * are summed from line lengths, beginning at a remembered line or at either end of the text, and
 * each search leaves its result for the next. Cursors are made and repaired through moveCursor,
 * while colouring goes to the language handler if there is one. Layout changes are numbered and
 * logged, so that a view can ask what moved.
 */
#include "document.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "language_handler.h"
#include "path_text.h"
#include "platform_hooks.h"

namespace zede::wren {
namespace {

constexpr const char* kUntitled = "Untitled";
constexpr size_t kUntitledLength = 8;

// A document nobody gave hooks to.
constexpr DocumentHooks kNoHooks{};

}  // namespace

const char* attachmentKindName(int kind) {
  static const char* const kNames[] = {"Insert", "Reference", "Processor",
                                       "Errors", "Title",     "Images"};
  return kind >= kAttachInsert && kind <= kAttachImages ? kNames[kind - 1] : "";
}

const char* syntaxClassName(int syntaxClass) {
  static const char* const kNames[kSyntaxClassCount] = {
      "Spaces", "Labels", "Comments", "Pseudos", "Mnemonics",
      "Assignments", "Strings", "Operands", "Errors"};
  return syntaxClass >= 0 && syntaxClass < kSyntaxClassCount ? kNames[syntaxClass] : "";
}

// Even an empty document holds the end mark and one line entry, so the searches below can rely on
// a last line. hooks_ points at kNoHooks until an owner sets others and therefore needs no null
// test.
Document::Document(const DocumentStart& start)
    : text_(kTextGrowth, start.textBlockBytes),
      documentNumber_(start.number),
      attachmentIds_(start.attachmentIds ? start.attachmentIds : &ownAttachmentIds_),
      hooks_(&kNoHooks) {
  text_.insert(0, &kEndMark, 1);
  lines_.reset(1, false);
  lines_.push_back(LineEntry{});
  name_ = kUntitled + std::to_string(documentNumber_);
}

Document::~Document() {
  for (LineAttachment& attachment : attachments_) releasePicture(attachment);
}

bool Document::isUntitled() const { return name_.compare(0, kUntitledLength, kUntitled) == 0; }

void Document::setName(const std::string& path) {
  requireOwnerThread("its name");
  name_ = path.substr(0, kNameMax);
  directory_ = directoryOf(name_);
  renamed();
}

void Document::setHandler(std::unique_ptr<LanguageHandler> handler) {
  requireOwnerThread("its language");
  if (!handler) {
    handler_.reset();
    return;
  }
  // Compared before the move below destroys the old handler.
  bool changed = !handler_ || handler_->info().id != handler->info().id;
  handler_ = std::move(handler);
  if (isUntitled()) {
    // An old extension is cut off and the whole extension list appended, then cut at its first
    // semicolon: with ".asm;.inc", "Untitled1.txt" becomes "Untitled1.asm;.inc" and then
    // "Untitled1.asm".
    std::string renamed = name_.substr(0, name_.find('.')) + handler_->info().extensions;
    name_ = renamed.substr(0, renamed.find(';')).substr(0, kNameMax);
  }
  // Another language reads other attachments from the same lines.
  if (changed) classifyLines(0, lineCount(), 0);
  renamed();
}

void Document::renamed() {
  if (hooks_->observer) hooks_->observer->documentRenamed(*this);
}

void Document::requireOwnerThread(const char* change) const {
  if (std::this_thread::get_id() == owner_) return;
  std::fprintf(stderr, "Wren: %s of %s changed outside the thread that owns the document\n", change,
               name_.c_str());
  std::fflush(stderr);
  std::abort();
}

// Only the pointer is kept, so a watcher must be removed before it is destroyed.
void Document::addWatcher(TextWatcher& watcher) { watchers_.push_back(&watcher); }

void Document::removeWatcher(TextWatcher& watcher) {
  watchers_.erase(std::remove(watchers_.begin(), watchers_.end(), &watcher), watchers_.end());
}

// Walks the list itself, so a watcher must not add or remove watchers from within textChanged.
void Document::tellWatchers(const TextChange& change) {
  for (TextWatcher* watcher : watchers_) watcher->textChanged(change);
}

// A cursor whose four values agree with each other and lie in range is left alone; otherwise its
// position decides the rest.
void Document::keepInText(TextCursor& cursor) const {
  if (cursor.position >= 0 && cursor.position < length() && cursor.line >= 0 &&
      cursor.line < lineCount() && cursor.lineStart + cursor.column == cursor.position)
    return;
  moveCursor(cursor, kMoveFromPosition);
}

int32_t Document::lineStart(int32_t index) const {
  int32_t last = lineCount() - 1;
  int32_t line = 0;
  int32_t start = 0;
  if (std::abs(index - knownLine_) < index) {
    line = knownLine_;
    start = knownStart_;
  }
  if (last - index < std::abs(index - line)) {
    line = last;
    start = length() - static_cast<int32_t>(lines_[last].length);
  }
  while (line < index) start += static_cast<int32_t>(lines_[line++].length);
  while (line > index) start -= static_cast<int32_t>(lines_[--line].length);
  rememberLine(line, start);
  return start;
}

// Both values must belong to the same line, since the next search walks on from them unchecked.
void Document::rememberLine(int32_t index, int32_t start) const {
  knownLine_ = index;
  knownStart_ = start;
}

std::string Document::lineText(int32_t index) const {
  return text_.copy(lineStart(index), static_cast<int32_t>(lines_[index].length) - 1);
}

int32_t Document::lineOfPosition(int32_t position, int32_t* start) const {
  // Walks from whichever known line start is nearest: the text's start,
  // the line remembered last, or the last line.
  int32_t last = lineCount() - 1;
  int32_t line = 0;
  int32_t lineBegin = 0;
  if (std::abs(position - knownStart_) < position) {
    line = knownLine_;
    lineBegin = knownStart_;
  }
  int32_t lastStart = length() - static_cast<int32_t>(lines_[last].length);
  if (std::abs(position - lastStart) < std::abs(position - lineBegin)) {
    line = last;
    lineBegin = lastStart;
  }
  while (line < last && lineBegin + static_cast<int32_t>(lines_[line].length) <= position)
    lineBegin += static_cast<int32_t>(lines_[line++].length);
  while (line > 0 && lineBegin > position) lineBegin -= static_cast<int32_t>(lines_[--line].length);
  rememberLine(line, lineBegin);
  *start = lineBegin;
  return line;
}

TextCursor Document::cursorAt(int32_t position) const {
  TextCursor cursor;
  cursor.position = position;
  moveCursor(cursor, kMoveFromPosition);
  return cursor;
}

TextCursor Document::cursorAtLine(int32_t index) const {
  TextCursor cursor;
  cursor.line = index;
  moveCursor(cursor, kMoveFromLineColumn);
  return cursor;
}

// The result lands in the shared runs and runCount. Without a handler, the line less its closing
// byte is one kClassSpaces run.
void Document::analyseLine(int32_t lineIndex, int32_t position) {
  if (handler_) {
    handler_->scanLine(*this, lineIndex, position);
    return;
  }
  runs[0] = ColourRun{kClassSpaces, 0, static_cast<int32_t>(lines_[lineIndex].length) - 1};
  runCount = 1;
}

void Document::resetLineHeights() {
  for (LineEntry& entry : lines_) entry.height = 0;
  layoutChanged(0);
}

// The log is a ring of 64 entries. At version 70, asking since 67 reads slots 3, 4 and 5, while
// asking since 5 would need 65 entries and gives 0, as does a version still to come.
int32_t Document::lowestLayoutChangeSince(uint64_t version) const {
  if (version > layoutVersion_ || layoutVersion_ - version > recentChanges_.size()) return 0;
  int32_t lowest = INT32_MAX;
  for (uint64_t v = version; v < layoutVersion_; ++v)
    lowest = std::min(lowest, recentChanges_[v % recentChanges_.size()]);
  return lowest;
}

}  // namespace zede::wren
