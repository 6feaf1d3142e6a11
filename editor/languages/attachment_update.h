#pragma once
// How a handler gives a line its attachment: the line's attachment of that
// kind gets the new text, one of another kind is replaced.
#include <string>

#include "document.h"

namespace zede::wren {

inline void setLineAttachment(Document& document, int32_t line, int32_t kind,
                              const std::string& text, LineAttachment*& attachment) {
  if (attachment && attachment->kind == kind) {
    document.setAttachmentText(*attachment, text);
    return;
  }
  if (attachment) document.removeAttachment(*attachment);
  attachment = &document.addAttachment(kind, line, text);
}

}  // namespace zede::wren
