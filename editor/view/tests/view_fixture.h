#pragma once
// A document in a window-less editor view, with fonts of fixed widths and
// a host that records what the window would be asked.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "test_support.h"
#include "view_fakes.h"

namespace zede::wren::test {

class ViewTest : public ::testing::Test {
 protected:
  // `textBlockBytes` small makes a short text span many blocks.
  explicit ViewTest(size_t textBlockBytes = TextStore::kDefaultBlockTarget)
      : renderer(settings, fonts), document(DocumentStart{1, nullptr, textBlockBytes}) {}

  // Ten Code lines high, 100 bytes wide.
  void open(const std::string& text, const std::string& name = "a.txt") {
    fill(document, name, text);
    editor = std::make_unique<EditorView>(document, renderer, measure, host, modes);
    editor->resize(12000, 10 * 270);
  }
  std::string text() const { return bodyOf(document); }
  int32_t caret() const { return editor->caretPosition(); }
  std::string selection() const { return editor->selectedText(); }

  RenderSettings settings;
  FontSet fonts = fixedFonts();
  Renderer renderer;
  Document document;
  RecordingSurface measure;
  RecordingHost host;
  EditingModes modes;
  std::unique_ptr<EditorView> editor;
};

}  // namespace zede::wren::test
