/*
 * Passes a message to the sink when one is set, and otherwise prints it as "caption: text".
 */
#include "platform_hooks.h"

#include <cstdio>

namespace zede::wren {

void DocumentHooks::showMessage(const std::string& caption, const std::string& text) const {
  if (messages) {
    messages->show(caption, text);
    return;
  }
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

}  // namespace zede::wren
