// The line table and line classification.
#include <cstring>
#include <unordered_map>

#include "document.h"
#include "folio_directives.h"
#include "language_handler.h"
#include "path_text.h"
#include "platform_hooks.h"

namespace zede::wren {
namespace {

// The text of a directive line from `offset` up to CR, LF or the end mark.
std::string directiveText(const char* line, size_t length, size_t offset) {
  std::string text;
  for (size_t i = offset; i < length; ++i) {
    char c = line[i];
    if (c == '\r' || c == '\n' || c == kEndMark) break;
    text += c;
  }
  return text;
}

uint8_t pictureKindOf(const std::string& file) {
  if (file.find(".bmp") != std::string::npos || file.find(".dib") != std::string::npos)
    return kPictureBitmap;
  if (file.find(".emf") != std::string::npos) return kPictureMetafile;
  // For this kind classifyLineWith does not ask the loader, so the attachment stays without a
  // picture.
  return kPictureUnknown;
}

}  // namespace

// Goes over the text twice, first counting breaks to size the table, then filling in the lengths.
// "ab\ncd" with its end mark gives two entries of 3 bytes each.
void Document::rebuildLines(bool keepTable) {
  rememberLine(0, 0);
  // Starts at 1 because the last line closes with the end mark and has no LF to count.
  size_t count = 1;
  text_.forEachPiece(0, length(), [&count](const char* piece, int32_t size) {
    const char* end = piece + size;
    for (const char* p = piece;
         (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)))) != nullptr;
         ++p)
      ++count;
  });
  lines_.reset(count, keepTable);
  // A line may go on from one piece into the next.
  uint32_t open = 0;
  text_.forEachPiece(0, length(), [this, &open](const char* piece, int32_t size) {
    const char* end = piece + size;
    for (const char* p = piece;;) {
      const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
      if (!lf) {
        // Carries the unfinished line over: 4 bytes here and an LF as third byte of the next piece
        // make a length of 7.
        open += static_cast<uint32_t>(end - p);
        return;
      }
      LineEntry entry;
      entry.length = open + static_cast<uint32_t>(lf + 1 - p);
      lines_.push_back(entry);
      open = 0;
      p = lf + 1;
    }
  });
  LineEntry last;
  last.length = open;
  lines_.push_back(last);
  int32_t lines = lineCount();
  for (auto it = attachments_.begin(); it != attachments_.end();) {
    auto current = it++;
    // Attachments beyond the new last line go here, since the classifying below visits only lines
    // that exist.
    if (current->line >= lines) eraseAttachment(current);
  }
  classifyLines(0, lines, 0);
}

// firstStart must be the true start of `first`, and the lengths must already be right: each later
// start is the one before plus that line's length.
void Document::classifyLines(int32_t first, int32_t count, int32_t firstStart) {
  // A whole-document pass looks the attachments up once, not per line.
  std::unordered_map<int32_t, LineAttachment*> byLine;
  bool indexed = count > 64;
  if (indexed)
    for (LineAttachment& attachment : attachments_)
      if (attachment.line >= first && attachment.line < first + count)
        byLine[attachment.line] = &attachment;
  TextCursor cursor;
  cursor.line = first;
  cursor.lineStart = firstStart;
  for (int32_t i = 0; i < count; ++i) {
    cursor.position = cursor.lineStart;
    cursor.column = 0;
    if (indexed) {
      auto found = byLine.find(cursor.line);
      classifyLineWith(cursor, found == byLine.end() ? nullptr : found->second);
    } else {
      classifyLineWith(cursor, findAttachment(cursor.line));
    }
    cursor.lineStart += static_cast<int32_t>(lines_[cursor.line].length);
    ++cursor.line;
  }
}

void Document::classifyLine(const TextCursor& cursor) {
  classifyLineWith(cursor, findAttachment(cursor.line));
}

// Sets the line's type afresh and brings its attachment into line with it. `kept` says whether the
// line still calls for an attachment; without it, one left from earlier is removed at the end.
void Document::classifyLineWith(const TextCursor& cursor, LineAttachment* remembered) {
  LineEntry& entry = lines_[cursor.line];
  entry.type = kOrdinaryLine;
  entry.height = 0;
  layoutChanged(cursor.line);
  const char* line = text_.bytesAt(cursor.lineStart);
  // Leaves out the LF or end mark, so an empty line gives 0 and line[0] is not tested.
  size_t length = entry.length - 1;
  LineAttachment* attachment = remembered;
  bool kept = false;
  if (length == 0 || line[0] != '\\') {
    if (handler_) kept = handler_->classifyLine(*this, cursor, attachment);
  } else {
    entry.type = folioLineType(line, length);
    if (entry.type == kLineImage) {
      std::string file = directiveText(line, length, 7);
      attachment = &attachmentOfKind(attachment, kAttachImages, cursor.line, file);
      // Must come before pictureKind is overwritten, because the loader is given the kind along
      // with the old picture.
      releasePicture(*attachment);
      attachment->pictureKind = pictureKindOf(file);
      PictureLoader* loader = hooks_->pictures;
      if (loader && attachment->pictureKind != kPictureUnknown)
        attachment->picture =
            loader->load(joinPath(directory_, file), attachment->pictureKind);
      kept = true;
    } else if (entry.type == kLineError) {
      std::string text = directiveText(line, length, 0);
      size_t bar = text.find('|');
      // Only what follows the first bar is shown: "a|b|c" gives "b|c".
      text = bar == std::string::npos ? "message not found" : text.substr(bar + 1);
      attachment = &attachmentOfKind(attachment, kAttachErrors, cursor.line, text);
      kept = true;
    }
  }
  // Reached, for example, when an image directive was edited into another directive: the old
  // attachment goes, and its picture with it.
  if (!kept && attachment) removeAttachment(*attachment);
}

// The line's attachment as one of `kind` with this text: updated when it is
// of that kind already, replaced otherwise.
LineAttachment& Document::attachmentOfKind(LineAttachment* current, int32_t kind,
                                           int32_t lineIndex, const std::string& text) {
  // Reusing the entry keeps its address and its picture, so the image case releases the old
  // picture itself. With another kind the old entry is erased before the new one is added.
  if (current && current->kind == kind) {
    setAttachmentText(*current, text);
    return *current;
  }
  if (current) removeAttachment(*current);
  return addAttachment(kind, lineIndex, text);
}

}  // namespace zede::wren
