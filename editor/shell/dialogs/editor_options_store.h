#pragma once
// The values the Editor options dialog edits, as the store keeps them: what
// OK writes and what Cancel takes back.
#include <cstdint>

#include "editor_settings.h"
#include "render_settings.h"
#include "settings_io.h"

namespace zede::wren {

// The dialog's values as they stood when it opened.
struct EditorOptionsSnapshot {
  RenderSettings render;
  EditorSettings editor;
};

// OK: the font tables, the colours, the scroll speed, the printer scale and
// fonts switch, the CR placeholder, the tab size, both word wraps and the
// header switch.
void storeEditorOptions(const RenderSettings& render, const EditorSettings& editor,
                        SettingsStore& store);

// Cancel: the same values read back from the store. A value the store does
// not hold (a font table never written) goes back to what it was when the
// dialog opened. The tab size is left alone: the dialog changes it only on OK.
void readBackEditorOptions(SettingsStore& store, const EditorOptionsSnapshot& opened,
                           RenderSettings& render, EditorSettings& editor);

// The placeholder a stored "CR char" stands for (its low byte).
unsigned char crCharOfStored(int32_t stored);

}  // namespace zede::wren
