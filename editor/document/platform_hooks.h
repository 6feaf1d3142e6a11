#pragma once
// What the document model asks of the windowing layer. The portable code
// has no windows: the editor installs these at start-up; until then (and in
// the native tests) messages go to standard error, pictures are not loaded
// and the project tree is not told anything.
#include <string>

#include "document_types.h"

namespace zede::wren {

class Document;

// A modal message to the user ("Error", "Error saving file ...").
using MessageHook = void (*)(const std::string& caption, const std::string& text);
void setMessageHook(MessageHook hook);
void showMessage(const std::string& caption, const std::string& text);

// Loads a bitmap (kPictureBitmap) or an enhanced metafile
// (kPictureMetafile) from a file; nullptr when it cannot be read.
struct PictureLoader {
  virtual ~PictureLoader() = default;
  virtual PictureHandle load(const std::string& path, int pictureKind) = 0;
  virtual void release(PictureHandle picture, int pictureKind) = 0;
};
void setPictureLoader(PictureLoader* loader);
PictureLoader* pictureLoader();

// The project tree's view of a document's name and attachments.
struct AttachmentObserver {
  virtual ~AttachmentObserver() = default;
  virtual void attachmentAdded(Document& document, const LineAttachment& attachment) = 0;
  virtual void attachmentChanged(Document& document, const LineAttachment& attachment) = 0;
  virtual void attachmentRemoved(Document& document, const LineAttachment& attachment) = 0;
  // The name changed (Save As, or an untitled one took its language's
  // extension), and with it perhaps the language.
  virtual void documentRenamed(Document& document) {}
};
void setAttachmentObserver(AttachmentObserver* observer);
AttachmentObserver* attachmentObserver();

// The "Do not save Wren headers" setting.
void setSaveHeaders(bool save);
bool saveHeaders();

}  // namespace zede::wren
