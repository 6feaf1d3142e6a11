// The Editor ties what its parts share: a document it opens saves its
// header block as the editor's setting says at the moment of the save.
#include <gtest/gtest.h>

#include "editor.h"
#include "test_support.h"

namespace zede::wren::test {
namespace {

TEST(Editor, TheDoNotSaveHeadersSettingReachesDocumentsAlreadyOpen) {
  ScratchDir dir;
  const std::string path = dir.file("prog.asm");
  writeFile(path, " NOP\r\n");
  Editor editor;
  Document* document = editor.documents.open(path);
  ASSERT_NE(document, nullptr);
  editor.settings.doNotSaveHeaders = true;
  ASSERT_TRUE(document->saveDocument());
  EXPECT_EQ(readFile(path), " NOP\r\n");
  editor.settings.doNotSaveHeaders = false;
  ASSERT_TRUE(document->saveDocument());
  EXPECT_NE(readFile(path).find("WRENHEADER"), std::string::npos) << readFile(path);
  EXPECT_NE(readFile(path).find("PROC ZEDE"), std::string::npos) << readFile(path);
}

}  // namespace
}  // namespace zede::wren::test
