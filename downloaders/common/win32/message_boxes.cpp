/*
 * Shows a download's texts and questions in message boxes, each holding the caller until the user
 * answers.
 */
#include "message_boxes.h"

namespace zede::downloaders {

void MessageBoxes::tell(const std::string& text, const char* caption) {
  MessageBoxA(owner_, text.c_str(), caption, MB_OK);
}

bool MessageBoxes::askYesNo(const std::string& text, const char* caption) {
  return MessageBoxA(owner_, text.c_str(), caption, MB_YESNO) == IDYES;
}

}  // namespace zede::downloaders
