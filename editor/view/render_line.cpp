// One line: measured, drawn on the screen or paper, or asked where its
// caret stands and which byte lies under a point.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "folio_directives.h"
#include "renderer.h"

namespace zede::wren {
namespace {

constexpr unsigned char kWrapMark = 0xBB;
constexpr unsigned char kEolMark = 0xB6;
constexpr int32_t kBoxReach = 32000;

// A line's height as last drawn, for the walks down the document. One
// taller than its 16-bit field stays unmeasured: a cut height would put
// every line below it higher than a walk that measures it.
void rememberHeight(LineEntry& entry, int32_t height) {
  // Zero stands for "not measured": 65535 is kept, 65536 becomes 0 and is measured again when
  // asked for.
  entry.height = height <= 65535 ? static_cast<uint16_t>(height) : 0;
}

// Bytes drawn one after the other with the same look go out in one call.
class TextBatch {
 public:
  explicit TextBatch(RenderSurface* surface) : surface_(surface) {}
  // The early returns of renderLine also send out pending bytes this way, so the surface must
  // outlive the batch.
  ~TextBatch() { flush(); }
  void add(int32_t x, int32_t y, unsigned char byte, int32_t advance) {
    // A byte joins the batch only if it starts exactly where the last one ended, on the same row.
    // A tab is not added and so leaves a gap, which starts a new call.
    if (!bytes_.empty() && (y != y_ || x != nextX_)) flush();
    if (bytes_.empty()) {
      x_ = x;
      y_ = y;
    }
    bytes_.push_back(static_cast<char>(byte));
    advances_.push_back(advance);
    nextX_ = x + advance;
  }
  // Must run before a change of font or colour, or the waiting bytes would be drawn in the new
  // look.
  void flush() {
    if (bytes_.empty()) return;
    surface_->drawText(x_, y_, bytes_.data(), advances_.data(),
                       static_cast<int32_t>(bytes_.size()));
    bytes_.clear();
    advances_.clear();
  }

 private:
  RenderSurface* surface_;
  std::string bytes_;
  std::vector<int32_t> advances_;
  int32_t x_ = 0, y_ = 0, nextX_ = 0;
};

// The pen of one line: font, colours and the selection's inversion.
struct LinePen {
  // `text` is the colour asked for and `shownText` the one the surface has, which is the
  // complement while inverted. Keeping both lets the inversion be undone without knowing the run's
  // colour.
  RenderSurface* surface;
  bool drawing;
  TextBatch& batch;
  Colour text = kBlack;
  bool inverted = false;

  void setText(Colour colour) {
    Colour shown = inverted ? complement(colour) : colour;
    if (drawing && shown != current()) {
      batch.flush();
      surface->setTextColour(shown);
    }
    text = colour;
    shownText = shown;
  }
  // Sets colours on the surface without looking at `drawing`; renderLine calls it only when a
  // selection is drawn on the screen.
  void invert(bool on) {
    if (inverted == on) return;
    batch.flush();
    inverted = on;
    surface->setBackColour(on ? kSelectionBack : kWhite);
    shownText = on ? complement(text) : text;
    surface->setTextColour(shownText);
  }
  Colour current() const { return shownText; }
  Colour shownText = kBlack;
};

}  // namespace

// Ordinary lines, types beyond the directive table and lines shown without folio display use the
// Code font.
int Renderer::lineElement(const LineEntry& entry) const {
  if (!settings_->folioWysiwyg || entry.type >= kFolioDirectiveCount) return kFontCode;
  return kFolioDirectives[entry.type].element;
}

// Counts one row per line, without wrapping or picture sizes, so it is cheap enough for each
// paint. Heights are looked up by type from a table made once per call.
int64_t Renderer::estimateHeight(const Document& document, int32_t firstLine) const {
  int32_t heights[256];
  for (int type = 0; type < 256; ++type) {
    LineEntry entry;
    entry.type = static_cast<uint8_t>(type);
    heights[type] = (*fonts_)[lineElement(entry)].lineHeight;
  }
  int64_t height = 0;
  const int32_t count = document.lineCount();
  if (firstLine >= count) return 0;
  // The entries are walked as an array from here, so the line table must be contiguous. The return
  // above keeps an empty remainder from getting this far.
  const LineEntry* entries = &document.line(0);
  for (int32_t line = firstLine; line < count; ++line) height += heights[entries[line].type];
  return height;
}

int32_t Renderer::renderPicture(LineRequest& request, RenderView& view,
                                const LineAttachment& picture, bool& done) const {
  int32_t width = 0, height = 0;
  // When the size is not to be had, `done` is false and the caller goes on to treat the line as
  // text.
  done = request.surface->pictureSize(picture.picture, picture.pictureKind, width, height);
  if (!done) return 0;
  // A picture has no columns, so the caret stands at x 0 and a point on it gives column 0.
  if (request.mode == kLineCaretX || request.mode == kLineColumnAt) return 0;
  if (width > request.width && request.width > 0) {
    // Height is scaled before width is overwritten, as it needs the old one: 6000 by 3000 in a
    // width of 4000 becomes 4000 by 2000. The product is 64-bit to avoid overflow.
    height = static_cast<int32_t>(static_cast<int64_t>(height) * request.width / width);
    width = request.width;
  }
  if (request.mode == kLineDrawScreen || request.mode == kLineDrawPrinter)
    request.surface->drawPicture(picture.picture, picture.pictureKind, request.xOrigin, request.y,
                                 width, height);
  rememberHeight(view.document->line(request.line), height);
  request.y += height;
  return height;
}

// One walk over the bytes serves measuring, drawing, caret and point lookups, so that they agree
// on widths and wraps. The result depends on the mode: a height when measuring or drawing, an x
// for the caret, a byte index for a point. request.y moves down only when measuring or drawing.
int32_t Renderer::renderLine(LineRequest& request, RenderView& view) const {
  Document& document = *view.document;
  LineEntry& entry = document.line(request.line);
  const LineMode mode = request.mode;
  // Measuring can stop at a kept height; the other modes need the walk itself. The height is valid
  // just for the width and fonts it was measured with.
  if (entry.height != 0 && mode == kLineMeasure) {
    request.y += entry.height;
    return entry.height;
  }
  const int type = settings_->folioWysiwyg ? static_cast<int>(entry.type) : static_cast<int>(kOrdinaryLine);
  const int element = lineElement(entry);
  const FontSet& fonts = *fonts_;

  if (type == kLineImage) {
    const LineAttachment* picture = document.findAttachment(request.line);
    if (picture && picture->kind == kAttachImages && picture->picture) {
      bool done = false;
      int32_t result = renderPicture(request, view, *picture, done);
      if (done) return result;
    }
  }
  // Without wrapping a line is one row of its font, whatever it holds: the
  // Code and Comments fonts share their line height.
  if (mode == kLineMeasure && !request.wrap) {
    int32_t height = fonts[element].lineHeight;
    rememberHeight(entry, height);
    request.y += height;
    return height;
  }

  const bool drawing = mode == kLineDrawScreen || mode == kLineDrawPrinter;
  const bool ordinary = element == kFontCode;
  const FolioDirective* directive = type < kFolioDirectiveCount ? &kFolioDirectives[type] : nullptr;
  // The loop reads the line's full length through this pointer, so a line has to lie in one piece
  // of the text.
  const char* bytes = document.textAt(request.position);
  const int32_t length = static_cast<int32_t>(entry.length);
  const int32_t caretColumn = view.caret.column;
  RenderSurface* surface = request.surface;
  // At least 1, because the tab step below divides by it.
  const int32_t tabWidth = std::max(1, fonts[kFontCode].width(' ') * settings_->tabSize);

  TextBatch batch(surface);
  LinePen pen{surface, drawing, batch};
  int fontElement = element;
  const FontMeasures* font = &fonts[element];
  // The font changes in the lookup modes too, since widths depend on it, but the surface is
  // touched only when drawing.
  auto useFont = [&](int newElement) {
    fontElement = newElement;
    font = &fonts[newElement];
    if (drawing) {
      batch.flush();
      surface->selectFont(newElement);
    }
  };

  // The ends may come in either order, as a selection can be made backwards.
  int32_t selectionLow = std::min(view.selectionStart, view.selectionEnd);
  int32_t selectionHigh = std::max(view.selectionStart, view.selectionEnd);
  bool selecting = mode == kLineDrawScreen && view.selectionActive;
  if (drawing) {
    surface->selectFont(element);
    if (mode == kLineDrawScreen) surface->setBackColour(kWhite);
    pen.shownText = kWhite;  // forces the first colour out
    pen.setText(element == kFontErrorMessages ? settings_->colours[kClassErrors] : kBlack);
    // A line that begins inside the selection starts inverted. If it begins exactly at the high
    // end, the first pass of the loop turns the inversion off again before a byte is drawn.
    if (selecting && request.position >= selectionLow && request.position <= selectionHigh)
      pen.invert(true);
  }

  int32_t x = 0;
  int32_t rowY = request.y;
  int32_t skip = directive ? static_cast<int32_t>(folioTextOffset(static_cast<uint8_t>(type))) : 0;
  bool boxOpen = false;
  int32_t boxLeft = 0;
  if (directive && directive->label) {
    const char* label = directive->label;
    int32_t count = static_cast<int32_t>(std::strlen(label));
    if (drawing) {
      std::vector<int32_t> advances;
      for (int32_t i = 0; i < count; ++i) advances.push_back(font->width(label[i]));
      // Back colour and opacity are saved around the label, so that the grey of a boxed one does
      // not run on into the text.
      bool wasOpaque = surface->opaque();
      Colour back = surface->backColour();
      if (directive->boxed) {
        surface->setBackColour(kLightGrey);
        surface->setOpaque(true);
      }
      surface->drawText(request.xOrigin, rowY, label, advances.data(), count);
      surface->setBackColour(back);
      surface->setOpaque(wasOpaque);
    }
    // Done in the lookup modes as well, or the caret would stand left of the drawn text by the
    // label's width.
    for (int32_t i = 0; i < count; ++i) x += font->width(label[i]);
    if (directive->boxed) {
      boxLeft = x;
      boxOpen = true;
      x += font->width(' ');
    }
  }
  // Sets x rather than adding to it, so a label's width does not count here.
  if (element == kFontInOutMod) x = 5 * font->width('a');
  if (element == kFontErrorMessages) {
    // Leading digits give the column the message is moved to, in Code font spaces. With "12|"
    // after the skipped part, the text starts 12 spaces in and those three bytes are hidden;
    // without the bar the digits stay visible but still set the indent. The limit stops the number
    // at six digits.
    int32_t column = 0, i = skip;
    while (i < length && bytes[i] >= '0' && bytes[i] <= '9' && column < 100000)
      column = column * 10 + (bytes[i++] - '0');
    if (i < length && bytes[i] == '|') skip = i + 1;
    x = column * fonts[kFontCode].width(' ');
  }

  const ColourRun* runs = document.runs.data();
  int32_t runCount = 0, nextRun = 0;
  if (ordinary) {
    // The runs describe this line alone and are used up in the loop below, before another line is
    // analysed.
    document.analyseLine(request.line, request.position);
    runCount = document.runCount;
  }
  // Governs colour only. The switch to the Comments font happens regardless, because it changes
  // the widths.
  const bool colourRuns = mode == kLineDrawScreen || (mode == kLineDrawPrinter && settings_->printColour);
  int32_t tabShift = 0;
  const int32_t endMark = document.length() - 1;

  for (int32_t i = 0; i < length; ++i) {
    const unsigned char byte = static_cast<unsigned char>(bytes[i]);
    const int32_t position = request.position + i;
    // If several runs start at or before this byte, the last of them wins.
    if (ordinary && nextRun < runCount && runs[nextRun].start <= i) {
      const ColourRun* run = &runs[nextRun];
      while (nextRun + 1 < runCount && runs[nextRun + 1].start <= i) run = &runs[++nextRun];
      ++nextRun;
      if (drawing && colourRuns) pen.setText(settings_->colours[run->syntaxClass % 9]);
      if (run->syntaxClass == kClassComments && fontElement != kFontComments)
        useFont(kFontComments);
      else if (run->syntaxClass != kClassComments && fontElement == kFontComments)
        useFont(kFontCode);
    }
    if (selecting) {
      // The low end is included and the high end is not: a selection from 10 to 13 inverts bytes
      // 10, 11 and 12. With equal ends the two tests cancel out.
      if (position == selectionLow && !pen.inverted) pen.invert(true);
      if (position == selectionHigh && pen.inverted) pen.invert(false);
    }
    // The first bar after the skipped part closes the box. It is not drawn itself; a space inside
    // the frame and another after it take its place.
    if (boxOpen && byte == '|' && i >= skip) {
      x += font->width(' ');
      if (drawing && std::abs(request.xOrigin + boxLeft) <= kBoxReach) {
        batch.flush();
        surface->frameRect(request.xOrigin + boxLeft, rowY, request.xOrigin + x,
                           rowY + font->lineHeight);
      }
      x += font->width(' ');
      boxOpen = false;
      continue;
    }
    if (i < skip) {
      // A caret on a hidden byte is shown where the visible text starts.
      if (mode == kLineCaretX && i == caretColumn) {
        request.yAfterWrap = rowY;
        return x;
      }
      continue;
    }
    // Tabs go to the next multiple of the tab width, counted from the row's start: with a width of
    // 400, x 450 advances 350 and x 800 a full 400.
    int32_t advance = byte == '\t' ? tabShift + ((x - tabShift) / tabWidth + 1) * tabWidth - x
                                   : font->width(byte);
    // The last byte, a line break or the end mark, does not wrap onto a row of its own. Asking for
    // x beyond the row's start puts at least one byte on each row, however narrow the window.
    if (request.wrap && x + advance >= request.width && i != length - 1 && x > tabShift) {
      if (boxOpen && drawing) {
        batch.flush();
        surface->frameRect(request.xOrigin + boxLeft, rowY, request.xOrigin + x,
                           rowY + font->lineHeight);
      }
      rowY += font->lineHeight;
      if (drawing) {
        int32_t mark = font->width(kWrapMark);
        batch.add(request.xOrigin, rowY + (ordinary ? font->offset : 0), kWrapMark, mark);
      }
      // A continuation row starts after the mark and a space, and its tabs are counted from there.
      // A tab moved down to it therefore takes a full tab width.
      x = font->width(kWrapMark) + font->width(' ');
      tabShift = x;
      boxLeft = x - font->width(' ');
      if (byte == '\t') advance = tabWidth;
    }
    // Stands after the wrap, so a caret on the byte that wrapped is placed on the new row.
    if (mode == kLineCaretX && i == caretColumn) {
      request.yAfterWrap = rowY;
      return x;
    }
    // Both comparisons are strict, so a point exactly on a byte's right edge belongs to the next
    // byte.
    if (mode == kLineColumnAt && request.xOrigin + x + advance > request.xLimit &&
        rowY + font->lineHeight > request.yLimit)
      return i;
    if (drawing) {
      // The end mark's byte value counts as the mark only at the document's last position;
      // elsewhere it is drawn as text.
      if (byte == '\n' || (byte == static_cast<unsigned char>(kEndMark) && position == endMark)) {
        bool eol = byte == '\n';
        if (eol ? settings_->displayEol : settings_->displayEof) {
          batch.flush();
          const FontMeasures& code = fonts[kFontCode];
          // Puts the mark at the bottom of a taller row: in a row of 540 with a Code height of 270
          // it is drawn 270 lower.
          int32_t markY = rowY + font->lineHeight - code.lineHeight;
          surface->selectFont(kFontCode);
          if (eol) {
            char mark = static_cast<char>(kEolMark);
            int32_t advance = code.width(kEolMark);
            surface->drawText(request.xOrigin + x, markY, &mark, &advance, 1);
          } else {
            Colour back = surface->backColour();
            surface->setTextColour(kEofColour);
            surface->setBackColour(kWhite);
            int32_t advances[3] = {code.width('E'), code.width('O'), code.width('F')};
            surface->drawText(request.xOrigin + x, markY, "EOF", advances, 3);
            surface->setBackColour(back);
            // Puts back the shown colour, inverted or not, as the pen does not know that it was
            // changed here.
            surface->setTextColour(pen.current());
          }
          surface->selectFont(fontElement);
        }
      } else if (byte != '\t') {
        batch.add(request.xOrigin + x, rowY + (ordinary ? font->offset : 0), byte, advance);
      }
    }
    x += advance;
  }
  // Reached when the caret's column lies past the last byte; the caret then stands after the text.
  if (mode == kLineCaretX) {
    request.yAfterWrap = rowY;
    return x;
  }
  if (mode == kLineColumnAt) return length;
  batch.flush();
  // Adding the last row gives the height of all rows, however many the line wrapped to. It is
  // kept, so that a later measuring call returns without a walk.
  rowY += font->lineHeight;
  int32_t height = rowY - request.y;
  rememberHeight(entry, height);
  request.y = rowY;
  return height;
}

}  // namespace zede::wren
