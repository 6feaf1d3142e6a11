// The attachments of a document's lines, newest first.
#include "document.h"
#include "platform_hooks.h"

namespace zede::wren {
// Keeps the attachments in a list with the newest in front, so a search by line returns the latest
// one added. Adding, changing the text and removing go through the owner-thread check and then
// tell the observer, if one is set, while shifting changes only line numbers and tells nobody.
// Both removals end in eraseAttachment, which gives back the picture before the entry goes.
LineAttachment* Document::findAttachment(int32_t lineIndex) {
  for (LineAttachment& attachment : attachments_)
    if (attachment.line == lineIndex) return &attachment;
  return nullptr;
}

LineAttachment& Document::addAttachment(int32_t kind, int32_t lineIndex, const std::string& text) {
  requireOwnerThread("an attachment");
  LineAttachment attachment;
  attachment.kind = kind;
  attachment.line = lineIndex;
  attachment.id = attachmentIds_->next();
  attachment.text = text.substr(0, kAttachmentTextMax);
  // List nodes do not move, so the returned reference stays good while other attachments come and
  // go.
  attachments_.push_front(std::move(attachment));
  if (AttachmentObserver* observer = hooks_->observer)
    observer->attachmentAdded(*this, attachments_.front());
  return attachments_.front();
}

void Document::setAttachmentText(LineAttachment& attachment, const std::string& text) {
  requireOwnerThread("an attachment");
  attachment.text = text.substr(0, kAttachmentTextMax);
  if (AttachmentObserver* observer = hooks_->observer)
    observer->attachmentChanged(*this, attachment);
}

void Document::removeAttachment(int32_t lineIndex) {
  for (auto it = attachments_.begin(); it != attachments_.end(); ++it)
    if (it->line == lineIndex) {
      eraseAttachment(it);
      return;
    }
}

void Document::removeAttachment(LineAttachment& attachment) {
  for (auto it = attachments_.begin(); it != attachments_.end(); ++it)
    if (&*it == &attachment) {
      eraseAttachment(it);
      return;
    }
}

void Document::eraseAttachment(std::list<LineAttachment>::iterator it) {
  requireOwnerThread("an attachment");
  // The observer runs after this and before the erase: it sees an entry still in the list, but
  // with a null picture.
  releasePicture(*it);
  if (AttachmentObserver* observer = hooks_->observer)
    observer->attachmentRemoved(*this, *it);
  attachments_.erase(it);
}

void Document::shiftAttachments(int32_t afterLine, int32_t delta) {
  for (LineAttachment& attachment : attachments_)
    if (attachment.line > afterLine) attachment.line += delta;
}

void Document::releasePicture(LineAttachment& attachment) {
  if (!attachment.picture) return;
  if (PictureLoader* loader = hooks_->pictures)
    loader->release(attachment.picture, attachment.pictureKind);
  attachment.picture = nullptr;
}

}  // namespace zede::wren
