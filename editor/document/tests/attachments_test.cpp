// Line classification: the Folio directives, Images and Errors attachments,
// the project tree told of every change.
#include <gtest/gtest.h>

#include "document.h"
#include "folio_directives.h"
#include "language_registry.h"
#include "open_documents.h"
#include "path_text.h"
#include "platform_hooks.h"
#include "test_support.h"

namespace zede::wren::test {
namespace {

struct DirectiveCase {
  const char* line;
  int type;
};

// Each case loads its line above a plain second line, which must stay ordinary: a directive's type
// may not spill over to its neighbour.
class FolioDirectiveTest : public ::testing::TestWithParam<DirectiveCase> {};

TEST_P(FolioDirectiveTest, GivesTheLineItsType) {
  Document document;
  fill(document, "/x/a.asm", std::string(GetParam().line) + "\nnext");
  EXPECT_EQ(document.line(0).type, GetParam().type) << GetParam().line;
  EXPECT_EQ(document.line(1).type, kOrdinaryLine);
}

// The rows up to the table directive must be recognised, in any case and with ":" or ";" after the
// keyword. The last five must not: a space in place of the separator, a longer word, no separator,
// a lone backslash, and a backslash that is not the first byte.
INSTANTIATE_TEST_SUITE_P(
    Table, FolioDirectiveTest,
    ::testing::Values(DirectiveCase{"\\title:Demo", kLineTitle}, DirectiveCase{"\\TITRE;x", kLineTitre},
                      DirectiveCase{"\\const:", kLineConst}, DirectiveCase{"\\Var:v", kLineVar},
                      DirectiveCase{"\\module:m", kLineModule}, DirectiveCase{"\\prog:p", kLineProg},
                      DirectiveCase{"\\rout:r", kLineRout}, DirectiveCase{"\\macro:m", kLineMacro},
                      DirectiveCase{"\\in:a", kLineIn}, DirectiveCase{"\\out:a", kLineOut},
                      DirectiveCase{"\\mod:a", kLineMod}, DirectiveCase{"\\iom:a", kLineIom},
                      DirectiveCase{"\\b:text", kLineB}, DirectiveCase{"\\e:text", kLineE},
                      DirectiveCase{"\\i:text", kLineI}, DirectiveCase{"\\image:p.bmp", kLineImage},
                      DirectiveCase{"\\error:3|m", kLineError}, DirectiveCase{"\\table:t", kLineTable},
                      DirectiveCase{"\\image logo.bmp", kOrdinaryLine},
                      DirectiveCase{"\\titles:x", kOrdinaryLine}, DirectiveCase{"\\title", kOrdinaryLine},
                      DirectiveCase{"\\", kOrdinaryLine}, DirectiveCase{" \\b:x", kOrdinaryLine}));

// The rendering table is indexed by line type, so an entry out of its place would show here as a
// wrong label, box or element.
TEST(FolioDirectives, LabelsAndElementsOfTheRendering) {
  EXPECT_STREQ(kFolioDirectives[kLineConst].label, " Constants ");
  EXPECT_TRUE(kFolioDirectives[kLineRout].boxed);
  EXPECT_EQ(kFolioDirectives[kLineError].element, 6);
  EXPECT_EQ(kFolioDirectives[kLineIn].element, 4);
  EXPECT_FALSE(kFolioDirectives[kLineIn].boxed);
}

// Records the project tree's view and hands out pictures.
struct TreeAndPictures : AttachmentObserver, PictureLoader {
  // The hooks point back at this object, so it must outlive each document that uses them and must
  // not be copied. The tests declare it before the document, which is therefore destroyed first.
  TreeAndPictures() {
    hooks.observer = this;
    hooks.pictures = this;
  }
  void attachmentAdded(Document&, const LineAttachment& a) override {
    events.push_back("add " + std::string(attachmentKindName(a.kind)) + " " + a.text);
  }
  // Change and remove events leave out the kind; only an addition records it.
  void attachmentChanged(Document&, const LineAttachment& a) override {
    events.push_back("change " + a.text);
  }
  void attachmentRemoved(Document&, const LineAttachment& a) override {
    events.push_back("remove " + a.text);
  }
  PictureHandle load(const std::string& path, int kind) override {
    loads.push_back(path + " " + std::to_string(kind));
    // A path with "missing" in it stands for a file that cannot be read. Other paths get the
    // address of a member, which serves only as a handle that is not null.
    return path.find("missing") == std::string::npos ? &picture : nullptr;
  }
  void release(PictureHandle, int) override { ++releases; }

  DocumentHooks hooks;
  std::vector<std::string> events;
  std::vector<std::string> loads;
  int releases = 0;
  int picture = 0;
};

TEST(ImagesAttachment, KeepsTheFileAndItsKindAndLoadsThePicture) {
  TreeAndPictures platform;
  Document document;
  document.setHooks(platform.hooks);
  // Four lines, four outcomes: a bitmap, a metafile, an extension of no known kind, and a bitmap
  // whose file cannot be read. The last keeps its kind although it has no picture.
  fill(document, joinPath("/pics", "a.asm"), "\\IMAGE:logo.bmp\n\\image;plan.emf\n\\image:x.png\n\\image:missing.dib");
  std::vector<std::tuple<int32_t, std::string, int, bool>> seen;
  for (const LineAttachment& a : document.attachments()) {
    EXPECT_EQ(a.kind, kAttachImages);
    seen.emplace_back(a.line, a.text, a.pictureKind, a.picture != nullptr);
  }
  // Sorted by line, so that the test does not depend on the order in which the document keeps its
  // attachments.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<std::tuple<int32_t, std::string, int, bool>>{
                      {0, "logo.bmp", kPictureBitmap, true},
                      {1, "plan.emf", kPictureMetafile, true},
                      {2, "x.png", kPictureUnknown, false},
                      {3, "missing.dib", kPictureBitmap, false}}));
  // Three loads for four lines: the .png has no known kind, so the loader is not asked for it.
  // Names are looked up in the directory of the document's own path.
  EXPECT_EQ(platform.loads,
            (std::vector<std::string>{joinPath("/pics", "logo.bmp") + " 1",
                                      joinPath("/pics", "plan.emf") + " 2",
                                      joinPath("/pics", "missing.dib") + " 1"}));
}

TEST(ImagesAttachment, ChangingTheLineReleasesThePictureBeforeLoadingTheNext) {
  TreeAndPictures platform;
  {
    // The inner scope destroys the document while the platform still lives, so that the last
    // release can be counted.
    Document document;
    document.setHooks(platform.hooks);
    fill(document, "/pics/a.asm", "\\image:a.bmp");
    // "\image:" takes bytes 0 to 6, so offset 7 is the first byte of the name and typing b turns
    // a.bmp into ba.bmp. That must release the first picture, once.
    TextCursor cursor = document.cursorAt(7);
    document.insertChar(cursor, 'b');
    EXPECT_EQ(document.findAttachment(0)->text, "ba.bmp");
    EXPECT_EQ(platform.releases, 1);
  }
  EXPECT_EQ(platform.releases, 2);  // the document let its picture go
}

TEST(ErrorsAttachment, TakesTheTextAfterTheBar) {
  Document document;
  // Both lines are error lines by their keyword and colon; the second has no bar, so its
  // attachment gets a fixed text instead.
  fill(document, "/x/a.asm", "\\error:4|Undefined symbol\n\\error:4 no bar\n");
  EXPECT_EQ(document.findAttachment(0)->text, "Undefined symbol");
  EXPECT_EQ(document.findAttachment(0)->kind, kAttachErrors);
  EXPECT_EQ(document.findAttachment(1)->text, "message not found");
}

TEST(Attachments, TheTreeIsToldOfEveryAdditionChangeAndRemoval) {
  TreeAndPictures platform;
  Document document;
  document.setHooks(platform.hooks);
  fill(document, "/x/a.asm", ".ins a.asi");
  // ".ins a.asi" is 10 bytes long, so offset 10 is the end of the text and the x gives a.asix.
  TextCursor cursor = document.cursorAt(10);
  document.insertChar(cursor, 'x');  // same kind: changed
  TextCursor start = document.cursorAt(1);
  document.deleteRange(start, 1, 4);  // ". a.asix": no word, removed
  TextCursor again = document.cursorAt(1);
  // Makes the line ".ref a.asix". The attachment had already gone with the deletion, so the tree
  // hears an addition here and not a change.
  document.insertText(again, "ref");  // another kind: added
  EXPECT_EQ(platform.events, (std::vector<std::string>{"add Insert a.asi", "change a.asix",
                                                       "remove a.asix", "add Reference a.asix"}));
  EXPECT_EQ(document.attachments().size(), 1u);
}

TEST(Attachments, TextsAreCutTo250Bytes) {
  Document document;
  // The message is 300 bytes long, 50 more than an attachment keeps.
  fill(document, "/x/a.asm", "\\error:1|" + std::string(300, 'm'));
  EXPECT_EQ(document.findAttachment(0)->text.size(), kAttachmentTextMax);
}

TEST(Attachments, IdsGrowAcrossTheDocumentsOfOneEditor) {
  // Both documents come from one OpenDocuments, and the later one must get the higher id, so ids
  // cannot start afresh in each document.
  OpenDocuments documents{testLanguages()};
  Document& one = documents.create();
  Document& two = documents.create();
  fill(one, "/x/a.asm", ".ins a");
  fill(two, "/x/b.asm", ".ins b");
  EXPECT_LT(one.findAttachment(0)->id, two.findAttachment(0)->id);
}

TEST(Attachments, AChangeOfLanguageReadsTheLinesAgain) {
  Document document;
  // One line for each language: .ins means something only to the assembler handler, #include only
  // to the C one.
  fill(document, "/x/a.asm", ".ins a.asi\n#include \"b.h\"");
  EXPECT_EQ(document.findAttachment(0)->text, "a.asi");
  EXPECT_EQ(document.findAttachment(1), nullptr);
  // The text is not touched; setting the handler alone must drop the first line's attachment and
  // create the second's.
  document.setHandler(testLanguages().at(1).createHandler());  // C/C++
  EXPECT_EQ(document.findAttachment(0), nullptr);
  EXPECT_EQ(document.findAttachment(1)->text, "b.h");
}

}  // namespace
}  // namespace zede::wren::test
