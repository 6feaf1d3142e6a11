/*
 * Turns each notice into a Win32 message box with an OK button and the icon style its NoticeIcon
 * selects.
 */
#include "message_box_notices.h"

namespace zede::downloaders {

namespace {
// Indexed by the value of NoticeIcon, so the order must follow the enum.
constexpr UINT kIconStyles[] = {0, MB_ICONWARNING, MB_ICONERROR};
}

void MessageBoxNotices::show(const Notice& notice) {
  MessageBoxA(notice.owned ? owner_ : nullptr, notice.text.c_str(), notice.caption.c_str(),
              MB_OK | kIconStyles[static_cast<int>(notice.icon)]);
}

}  // namespace zede::downloaders
