/*
 * Shows a plug-in's messages and questions as Win32 message boxes.
 */
#include "message_boxes.h"

namespace zede::plugin {

namespace {
// Indexed by the value of MessageIcon, so the entries must stay in that enum's order: none,
// warning, error.
constexpr UINT kIconStyles[] = {0, MB_ICONWARNING, MB_ICONERROR};
}

void MessageBoxes::show(const UserMessage& message) {
  MessageBoxA(message.owned ? owner_ : nullptr, message.text.c_str(), message.caption.c_str(),
              MB_OK | kIconStyles[static_cast<int>(message.icon)]);
}

bool MessageBoxes::askYesNo(const std::string& text, const std::string& caption) {
  return MessageBoxA(owner_, text.c_str(), caption.c_str(), MB_YESNO) == IDYES;
}

}  // namespace zede::plugin
