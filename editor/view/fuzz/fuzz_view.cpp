// libFuzzer target: a document window's editing logic driven by arbitrary
// input. The first bytes choose the language and the display settings, the
// next ones are a script of keys, characters, clicks, drags, scrolling,
// commands and searches, and the rest is the text. After every step the
// caret and the selection must lie in the text, the line table must agree
// with it, and the caret's place found from the kept line tops must be the
// one a walk from the first line finds.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "editor_view.h"
#include "open_documents.h"

using namespace zede::wren;

namespace {

// Aborting makes libFuzzer keep the input as a crash, and unlike assert it also works in builds
// with NDEBUG.
void check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "fuzz_view: %s\n", what);
  std::abort();
}

// Draws nothing and remembers just the back colour and opacity, which the renderer can ask for
// again.
class NullSurface : public RenderSurface {
 public:
  void selectFont(int) override {}
  void setTextColour(Colour) override {}
  void setBackColour(Colour colour) override { back_ = colour; }
  void setOpaque(bool on) override { opaque_ = on; }
  bool opaque() const override { return opaque_; }
  Colour backColour() const override { return back_; }
  void drawText(int32_t, int32_t, const char*, const int32_t* advances, int32_t count) override {
    for (int32_t i = 0; i < count; ++i) check(advances[i] >= 0, "negative advance");
  }
  void fillRect(int32_t, int32_t, int32_t, int32_t, Colour, bool) override {}
  void frameRect(int32_t, int32_t, int32_t, int32_t) override {}
  bool pictureSize(PictureHandle, int, int32_t&, int32_t&) override { return false; }
  void drawPicture(PictureHandle, int, int32_t, int32_t, int32_t, int32_t) override {}

 private:
  Colour back_ = kWhite;
  bool opaque_ = false;
};

// The clipboard is the only state, so a paste gets what an earlier cut or copy of the same script
// stored. The drag timer never fires by itself; the script calls dragTimer instead.
class ScriptHost : public ViewHost {
 public:
  void beep() override {}
  void repaint() override {}
  void placeCaret(int32_t, int32_t, int32_t) override {}
  void setScrollBar(ScrollBar, int32_t, int32_t, int32_t, bool) override {}
  void setStatusText(int, const std::string&) override {}
  bool clipboardText(std::string& text) override {
    text = clipboard;
    return !clipboard.empty();
  }
  void setClipboardText(const std::string& text) override { clipboard = text; }
  void startDragTimer() override {}
  void stopDragTimer() override {}
  void captureMouse(bool) override {}
  void historyChanged(bool, bool) override {}
  std::string clipboard;
};

FontSet fuzzFonts() {
  FontSet fonts;
  const int32_t heights[kFontElementCount] = {270, 240, 540, 400, 280, 400, 410};
  for (int e = 0; e < kFontElementCount; ++e) {
    // Widths run from 60 to 179 and differ between fonts, so measuring with the wrong one tends to
    // move the caret: byte 65 is 155 wide in font 0 and 168 in font 1.
    for (int b = 0; b < 256; ++b) fonts[e].widths[b] = 60 + (b * 7 + e * 13) % 120;
    fonts[e].lineHeight = heights[e];
  }
  // Needs the line heights set above, as it works from their difference.
  alignCodeAndComments(fonts);
  return fonts;
}

void checkState(EditorView& editor, NullSurface& surface) {
  Document& document = editor.document();
  const RenderView& view = editor.view();
  const int32_t length = document.length();
  // The end mark counts in the length, so the last valid caret position is the one on it.
  check(view.caret.position >= 0 && view.caret.position < length, "caret outside the text");
  // The line, column and line start are derived afresh from the position and compared with what
  // the view carried along.
  TextCursor expected = document.cursorAt(view.caret.position);
  check(expected.line == view.caret.line && expected.column == view.caret.column &&
            expected.lineStart == view.caret.lineStart,
        "caret fields disagree");
  // The ends are not checked for order, because the start may lie behind the end.
  if (view.selectionActive)
    check(view.selectionStart >= 0 && view.selectionStart < length && view.selectionEnd >= 0 &&
              view.selectionEnd < length,
          "selection outside the text");
  int64_t total = 0;
  for (int32_t i = 0; i < document.lineCount(); ++i) total += document.line(i).length;
  check(total == length, "line table and text disagree");

  PageRequest kept;
  kept.mode = kPageCaretPos;
  kept.surface = &surface;
  kept.width = view.clientWidth;
  // Runs on the live view, so it uses the editor's own anchors and also renews the one for caret
  // look-ups.
  editor.renderer().renderPage(kept, editor.view());
  RenderView fresh = view;
  // The copy was taken after the first look-up and holds its anchor, so all are cleared to force
  // the full walk. Both look-ups share the document's cached line heights; it is the anchors that
  // are tested here.
  for (LineAnchor& anchor : fresh.anchors) anchor = LineAnchor{};
  PageRequest walked = kept;
  editor.renderer().renderPage(walked, fresh);
  check(kept.pointX == walked.pointX && kept.pointY == walked.pointY,
        "kept line tops and a walk from the top disagree");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  static const char* const kNames[] = {"f.asm", "f.c", "f.txt"};
  RenderSettings settings;
  settings.folioWysiwyg = data[0] & 1;
  settings.editWordWrap = data[0] & 2;
  settings.displayEol = data[0] & 4;
  settings.displayEof = data[0] & 8;
  // Gives 1 to 16, never a tab size of 0. The upper half of the same byte sets the window width
  // below.
  settings.tabSize = 1 + (data[1] & 15);
  // Capped by what follows the four leading bytes: with size 20 and a wanted length of 200, the
  // script gets 16 bytes and the text is empty.
  size_t scriptLength = std::min<size_t>(data[2], size - 4);
  const uint8_t* script = data + 4;
  std::string text(reinterpret_cast<const char*>(data + 4 + scriptLength), size - 4 - scriptLength);

  // Small blocks of text, so that searches and copies run over their ends.
  LanguageRegistry languages;
  // The block size comes out between 8 and 64.
  OpenDocuments documents(languages, 8 + (data[3] >> 2) % 57);
  Document& document = documents.create();
  document.setName(kNames[data[3] % 3]);
  // Comes after setName, since the name is what varies the language.
  documents.identifyLanguage(document);
  TextCursor start = document.cursorAt(0);
  document.insertText(start, text.data(), text.size(), true);
  FontSet fonts = fuzzFonts();
  Renderer renderer(settings, fonts);
  NullSurface surface;
  ScriptHost host;
  EditingModes modes;
  // Declared last, so it is destroyed first and can still take itself off the document's watchers.
  EditorView editor(document, renderer, surface, host, modes);
  editor.resize(600 + (data[1] >> 4) * 400, 2000);

  // Each step takes two bytes; an odd last byte is ignored.
  for (size_t i = 0; i + 1 < scriptLength; i += 2) {
    uint8_t action = script[i], argument = script[i + 1];
    // The remainder picks the command while single bits of the same byte serve as its options: 58
    // is 0x3A, so 58 % 12 gives 10, and bits 0x10 and 0x20 make it a replaceAll that matches case.
    switch (action % 12) {
      case 0: editor.keyDown(static_cast<EditKey>(argument % kKeyOther), argument & 0x80); break;
      case 1: editor.keyUp(static_cast<EditKey>(argument % kKeyOther)); break;
      case 2: editor.character(static_cast<char>(argument)); break;
      case 3: editor.mouseDown(argument * 40, (action >> 4) * 300); break;
      // x runs from -1000 to 9200 and y from -600 to 3900, so drags also leave the window, which
      // is 2000 high.
      case 4: editor.mouseMove(argument * 40 - 1000, (action >> 4) * 300 - 600); break;
      case 5: editor.mouseUp(); break;
      case 6: editor.dragTimer(); break;
      case 7:
        editor.scroll(static_cast<ScrollBar>(argument & 1),
                      static_cast<EditorView::ScrollRequest>((argument >> 1) % 5), argument * 100);
        break;
      case 8: editor.undo(); break;
      case 9:
        if (argument & 1) editor.cut(); else if (argument & 2) editor.copy(); else editor.paste();
        break;
      case 10: {
        std::string find(1, static_cast<char>(argument));
        // The replacement is 0, 1 or 2 bytes long against a find text of one, so the text shrinks,
        // keeps its length or grows.
        if (action & 0x10) editor.replaceAll(find, std::string(argument % 3, 'r'), action & 0x20);
        else if (action & 0x40) editor.replace(find, "\xB6", false);
        else editor.search(find, action & 0x20, action & 0x80);
        break;
      }
      case 11: editor.goToLine(argument * 3); break;
    }
    // Painting each time fills the height cache and sets the screen's anchor, so the next step
    // edits a document with layout already kept.
    editor.paint(surface);
    checkState(editor, surface);
  }
  return 0;
}
