/*
 * Holds the one settings object, built with its defaults on the first call.
 */
#include "editor_settings.h"

namespace zede::wren {

EditorSettings& editorOptions() {
  static EditorSettings settings;
  return settings;
}

}  // namespace zede::wren
