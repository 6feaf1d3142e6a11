// The virtual keys a document window acts on.
#include "editor_window.h"

namespace zede::wren {
namespace {

struct KeyEntry {
  WPARAM virtualKey;
  EditKey key;
};

// Shift is listed because the editing logic follows its presses and releases to extend a
// selection.
constexpr KeyEntry kKeys[] = {
    {VK_LEFT, kKeyLeft},     {VK_RIGHT, kKeyRight},   {VK_UP, kKeyUp},
    {VK_DOWN, kKeyDown},     {VK_HOME, kKeyHome},     {VK_END, kKeyEnd},
    {VK_PRIOR, kKeyPageUp},  {VK_NEXT, kKeyPageDown}, {VK_DELETE, kKeyDelete},
    {VK_INSERT, kKeyInsert}, {VK_SHIFT, kKeyShift},   {VK_F2, kKeyF2},
};

}  // namespace

// Any key outside the table, such as a letter or Escape, gives kKeyOther. Letters reach the
// document as WM_CHAR instead.
EditKey editKeyOf(WPARAM virtualKey) {
  for (const KeyEntry& entry : kKeys)
    if (entry.virtualKey == virtualKey) return entry.key;
  return kKeyOther;
}

}  // namespace zede::wren
