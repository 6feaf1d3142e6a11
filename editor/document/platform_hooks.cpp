/*
 * Holds the installed hooks in file-wide variables that the setters overwrite. The pointers are
 * not owned, so an object installed here must be taken out with nullptr before it is destroyed.
 */
#include "platform_hooks.h"

#include <cstdio>

namespace zede::wren {
namespace {

MessageHook gMessageHook = nullptr;
PictureLoader* gPictureLoader = nullptr;
AttachmentObserver* gAttachmentObserver = nullptr;
bool gSaveHeaders = true;

}  // namespace

void setMessageHook(MessageHook hook) { gMessageHook = hook; }

void showMessage(const std::string& caption, const std::string& text) {
  if (gMessageHook) {
    gMessageHook(caption, text);
    return;
  }
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

// The getter hands back null when nothing is installed, so callers must test it.
void setPictureLoader(PictureLoader* loader) { gPictureLoader = loader; }
PictureLoader* pictureLoader() { return gPictureLoader; }

void setAttachmentObserver(AttachmentObserver* observer) { gAttachmentObserver = observer; }
AttachmentObserver* attachmentObserver() { return gAttachmentObserver; }

void setSaveHeaders(bool save) { gSaveHeaders = save; }
bool saveHeaders() { return gSaveHeaders; }

}  // namespace zede::wren
