#pragma once
// The windows a language handler shows: its page of the Configure document
// dialog and its item in the project tree. The editor window layer provides
// them; a program without windows gives its handlers NoHandlerWindows, with
// which a handler has no page and adds nothing to a tree.
#include <string>

#include "language_handler.h"

namespace zede::wren {

struct HandlerWindows {
  virtual ~HandlerWindows() = default;
  // A child dialog `dialogId` in `parent` whose combo box lists the
  // modules of the handler's language; on OK it stores the chosen name
  // through handler.setModuleName.
  virtual WindowHandle createModulePage(WindowHandle parent, int dialogId,
                                        LanguageHandler& handler) = 0;
  // Inserts under `item`, in sorted place, a child with this text, image 3
  // and item data -16 (update false), or rewrites the text of every child
  // of `item` whose item data is -16 (update true).
  virtual void showModuleItem(WindowHandle tree, TreeItemHandle item, bool update,
                              const std::string& text) = 0;
};

struct NoHandlerWindows : HandlerWindows {
  WindowHandle createModulePage(WindowHandle, int, LanguageHandler&) override { return nullptr; }
  void showModuleItem(WindowHandle, TreeItemHandle, bool, const std::string&) override {}
};

// The entry of `names` a module page selects first: the one equal to
// `moduleName` without regard to case, else the last; -1 when empty.
int initialModuleSelection(const std::vector<std::string>& names, const std::string& moduleName);

}  // namespace zede::wren
