#include "script_editing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zede::wren {
namespace {

std::vector<std::string> stepTexts(const BuildScript& script) {
  std::vector<std::string> texts;
  for (const BuildStep& step : script.steps()) texts.push_back(step.text);
  return texts;
}

class ScriptEditingFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ScriptList::Scripts scripts;
    for (const char* name : {"Serial", "File", "Galep"}) {
      BuildScript& script = scripts.emplace_back(name);
      script.appendStep(makeStep(StepKind::Convert, "3 32"));
      script.appendStep(makeStep(StepKind::Download, std::string(name) + " a"));
      script.appendStep(makeStep(StepKind::Extern, "x.exe"));
    }
    list.replace(std::move(scripts));
  }
  ScriptList list;
};

TEST_F(ScriptEditingFixture, SelectorShowsTheScriptsFromTheLast) {
  ScriptEditing editing(list);
  std::vector<std::string> names;
  for (BuildScript* script : editing.selectorOrder()) names.push_back(script->name());
  EXPECT_EQ((std::vector<std::string>{"Galep", "File", "Serial"}), names);
  EXPECT_STREQ("Serial", editing.current()->name());
  EXPECT_EQ(0, editing.selectedStep());
  editing.selectStep(2);
  editing.selectScript(editing.selectorOrder()[1]);
  EXPECT_STREQ("File", list.current()->name());
  EXPECT_EQ(0, editing.selectedStep());
}

TEST_F(ScriptEditingFixture, UpAndDownKeepTheMovedStepSelected) {
  ScriptEditing editing(list);
  EXPECT_FALSE(editing.moveUp());  // the first step
  EXPECT_TRUE(editing.moveDown());
  EXPECT_EQ(1, editing.selectedStep());
  EXPECT_EQ((std::vector<std::string>{"Serial a", "3 32", "x.exe"}), stepTexts(*editing.current()));
  EXPECT_TRUE(editing.moveDown());
  EXPECT_FALSE(editing.moveDown());  // the last step
  EXPECT_EQ(2, editing.selectedStep());
  EXPECT_TRUE(editing.moveUp());
  EXPECT_EQ(1, editing.selectedStep());
  EXPECT_EQ((std::vector<std::string>{"Serial a", "3 32", "x.exe"}), stepTexts(*editing.current()));
}

TEST_F(ScriptEditingFixture, AddAppendsTheNewStepOfTheKindAndSelectsIt) {
  ScriptEditing editing(list);
  editing.add(StepKind::Download);
  EXPECT_EQ(3, editing.selectedStep());
  EXPECT_STREQ("SERIAL COM1 9600 8 n 1", editing.current()->steps()[3].text);
  editing.add(StepKind::Launch);
  EXPECT_EQ(static_cast<int32_t>(StepKind::Launch), editing.current()->steps()[4].kind);
  EXPECT_STREQ("$(wrenpath)\\exe\\exefile.exe parameters", editing.current()->steps()[4].text);
}

TEST_F(ScriptEditingFixture, RemoveSelectsTheStepAtTheSamePlaceAndKeepsTheLast) {
  ScriptEditing editing(list);
  editing.selectStep(1);
  EXPECT_TRUE(editing.remove());
  EXPECT_EQ(1, editing.selectedStep());
  EXPECT_EQ((std::vector<std::string>{"3 32", "x.exe"}), stepTexts(*editing.current()));
  EXPECT_TRUE(editing.remove());  // the last place: the new last step
  EXPECT_EQ(0, editing.selectedStep());
  EXPECT_FALSE(editing.remove());  // a script never becomes empty
  EXPECT_EQ(1, editing.current()->stepCount());
  editing.selectStep(kNoStep);
  editing.add(StepKind::Extern);
  editing.selectStep(kNoStep);
  EXPECT_FALSE(editing.remove());  // nothing selected
}

TEST_F(ScriptEditingFixture, NewRenameAndDelete) {
  ScriptEditing editing(list);
  editing.newScript();
  EXPECT_STREQ("Untitled", list.current()->name());
  EXPECT_EQ((std::vector<std::string>{"1 "}), stepTexts(*list.current()));
  EXPECT_EQ(static_cast<int32_t>(StepKind::Convert), list.current()->steps()[0].kind);
  EXPECT_EQ(0, editing.selectedStep());
  EXPECT_EQ(list.current(), editing.selectorOrder().front());

  editing.rename(std::string(70, 'r'));
  EXPECT_EQ(std::string(63, 'r'), list.current()->name());

  editing.selectScript(editing.selectorOrder()[2]);  // File
  EXPECT_TRUE(editing.deleteCurrent());
  EXPECT_EQ(3u, list.scripts().size());
  EXPECT_EQ(&list.scripts().back(), list.current());
  while (editing.deleteCurrent()) {
  }
  EXPECT_EQ(1u, list.scripts().size());  // the only script stays
  EXPECT_STREQ("Serial", list.current()->name());
}

}  // namespace
}  // namespace zede::wren
