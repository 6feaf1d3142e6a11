#pragma once
// The shell's dialogs that edit the drawing and printing settings and a
// document's build options.
#include <windows.h>

#include "editor_settings.h"

namespace zede::wren {

class Document;
class EditorWindows;

// Tools > Editor options (its four pages). OK keeps the changes and writes
// them to the store; Cancel reads them back from the store. Every document
// window is refreshed either way. True after OK.
bool runEditorOptionsDialog(HWND owner, HINSTANCE instance, EditorSettings& settings,
                            EditorWindows& windows, SettingsStore& store);

// Configure document, opened from the project tree. True after OK: the
// document's version and its handler's choice have changed, and the caller
// rewrites the document's Build Info entries in the tree.
bool runConfigureDocumentDialog(HWND owner, HINSTANCE instance, Document& document);

}  // namespace zede::wren
