#pragma once
// What the documents ask of the windowing layer. The portable code has no
// windows: the owner of the documents fills one DocumentHooks and gives it
// to each of them; a document without one (the native tests) writes its
// messages to standard error, loads no pictures and tells no tree.
#include <string>

#include "document_types.h"

namespace zede::wren {

class Document;

// A modal message to the user ("Error", "Error saving file ...").
struct MessageSink {
  virtual ~MessageSink() = default;
  virtual void show(const std::string& caption, const std::string& text) = 0;
};

// Loads a bitmap (kPictureBitmap) or an enhanced metafile
// (kPictureMetafile) from a file; nullptr when it cannot be read.
struct PictureLoader {
  virtual ~PictureLoader() = default;
  virtual PictureHandle load(const std::string& path, int pictureKind) = 0;
  virtual void release(PictureHandle picture, int pictureKind) = 0;
};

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

// Shared by all the documents of one editor and read at each use, so that
// a window layer installed after a document was opened still reaches it.
struct DocumentHooks {
  MessageSink* messages = nullptr;
  PictureLoader* pictures = nullptr;
  AttachmentObserver* observer = nullptr;
  // The "Do not save Wren headers" setting, owned by the editor's settings;
  // null saves them.
  const bool* doNotSaveHeaders = nullptr;

  void showMessage(const std::string& caption, const std::string& text) const;
  bool saveHeaders() const { return !doNotSaveHeaders || !*doNotSaveHeaders; }
};

}  // namespace zede::wren
