// The text in blocks of whole lines: what is read back after edits at and
// around the ends of blocks, against the same edits on a plain string.
#include "text_store.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace zede::wren::test {
namespace {

class TextStoreTest : public ::testing::Test {
 protected:
  // Blocks of a few lines of "abc\n".
  explicit TextStoreTest(size_t blockBytes = 8) : store(std::make_unique<TextStore>(65536, blockBytes)) {}

  void put(const std::string& text) {
    store->insert(0, text.data(), static_cast<int32_t>(text.size()));
    model = text;
  }
  void insert(int32_t at, const std::string& bytes) {
    store->insert(at, bytes.data(), static_cast<int32_t>(bytes.size()));
    model.insert(static_cast<size_t>(at), bytes);
  }
  void erase(int32_t at, int32_t count) {
    store->erase(at, count);
    model.erase(static_cast<size_t>(at), static_cast<size_t>(count));
  }

  // The store holds the model, and every line is one piece from any of
  // its bytes to its line feed.
  ::testing::AssertionResult agrees() const {
    if (store->length() != static_cast<int32_t>(model.size()))
      return ::testing::AssertionFailure() << "length " << store->length() << ", model "
                                           << model.size();
    std::string copy = store->copy(0, store->length());
    if (copy != model) return ::testing::AssertionFailure() << "text \"" << copy << "\"";
    for (size_t p = 0; p < model.size(); ++p) {
      size_t lf = model.find('\n', p);
      size_t lineEnd = lf == std::string::npos ? model.size() : lf + 1;
      int32_t run = 0;
      const char* bytes = store->bytesAt(static_cast<int32_t>(p), &run);
      if (static_cast<size_t>(run) < lineEnd - p)
        return ::testing::AssertionFailure() << "the line at " << p << " is cut";
      if (std::string(bytes, lineEnd - p) != model.substr(p, lineEnd - p))
        return ::testing::AssertionFailure() << "the bytes at " << p << " differ";
    }
    return ::testing::AssertionSuccess();
  }

  std::unique_ptr<TextStore> store;
  std::string model;
};

// Eight bytes a block: "abc\nabc\n" is one block, so 8, 16, ... start one.
const std::string kLines = "abc\nabc\nabc\nabc\nabc\nabc\nabc\nabc\n\x1A";

struct Edit {
  const char* what;
  int32_t at;
  std::string inserted;  // empty: `count` bytes erased
  int32_t count;
};

TEST_F(TextStoreTest, EditsAtAndAroundTheEndsOfBlocks) {
  const Edit kEdits[] = {
      {"a byte before a block's first", 15, "x", 0},
      {"a byte at a block's first", 16, "x", 0},
      {"a byte after a block's first", 17, "x", 0},
      {"a line break at a block's first", 16, "\n", 0},
      {"a line break before a block's line feed", 15, "\n", 0},
      {"lines at a block's first", 8, "one\ntwo\nthree\nfour\nfive\nsix\n", 0},
      {"a long line in a block", 9, std::string(40, 'q'), 0},
      {"the line feed that closes a block", 7, "", 1},
      {"the first byte of a block", 8, "", 1},
      {"the two lines of a block", 8, "", 8},
      {"from a block's line feed into the next", 7, "", 3},
      {"from inside a line over three blocks", 2, "", 19},
      {"from a block's first over two blocks", 8, "", 16},
      {"everything but the end mark", 0, "", 32},
  };
  for (const Edit& edit : kEdits) {
    SCOPED_TRACE(edit.what);
    store = std::make_unique<TextStore>(65536);
    put(kLines);
    if (edit.inserted.empty())
      erase(edit.at, edit.count);
    else
      insert(edit.at, edit.inserted);
    EXPECT_TRUE(agrees());
  }
}

TEST_F(TextStoreTest, ALineLongerThanAnyBlockStaysInOnePiece) {
  put(kLines);
  insert(10, std::string(100, 'w'));
  insert(60, std::string(100, 'v') + "\n" + std::string(50, 'u'));
  EXPECT_TRUE(agrees());
  erase(5, 200);
  EXPECT_TRUE(agrees());
}

TEST_F(TextStoreTest, TheRoomGrowsInStepsWhenTheLengthReachesIt) {
  TextStore text(16);
  EXPECT_EQ(text.capacity(), 16);
  std::string bytes(15, 'a');
  text.insert(0, bytes.data(), 15);
  EXPECT_EQ(text.capacity(), 16);
  text.insert(0, "b", 1);
  EXPECT_EQ(text.capacity(), 32);
  text.insert(0, bytes.data(), 15);
  EXPECT_EQ(text.capacity(), 32);
}

TEST_F(TextStoreTest, AFilledTextReadsLikeTheSameTextInserted) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "line " + std::to_string(i) + "\n";
  store->startFill(65536);
  for (char c : std::string("dropped\n")) store->fill(c);
  store->restartFill();
  for (char c : text) store->fill(c);
  store->finishFill();
  model = text;
  EXPECT_TRUE(agrees());
  insert(3, "x\ny");
  erase(100, 50);
  EXPECT_TRUE(agrees());
}

// Random edits, long and short, with and without line breaks, against a
// plain string; several block sizes so that edits fall on every kind of
// place between blocks.
TEST_F(TextStoreTest, RandomEditsReadBackAsOnAString) {
  const char kAlphabet[] = "ab\n\n xy\n";
  for (size_t blockBytes : {1u, 3u, 8u, 64u}) {
    SCOPED_TRACE(blockBytes);
    store = std::make_unique<TextStore>(256, blockBytes);
    model.clear();
    put("\x1A");
    std::mt19937 random(static_cast<unsigned>(blockBytes) * 7919u);
    for (int step = 0; step < 3000; ++step) {
      int32_t length = static_cast<int32_t>(model.size());
      bool grow = length < 8 || random() % 5 < 3;
      if (grow) {
        std::string bytes(random() % (random() % 8 == 0 ? 300 : 6) + 1, ' ');
        for (char& c : bytes) c = kAlphabet[random() % (sizeof kAlphabet - 1)];
        // Never behind the end mark, as in a document.
        insert(static_cast<int32_t>(random() % static_cast<unsigned>(length)), bytes);
      } else {
        int32_t at = static_cast<int32_t>(random() % static_cast<unsigned>(length - 1));
        int32_t most = length - 1 - at;
        int32_t count = 1 + static_cast<int32_t>(random() % static_cast<unsigned>(
                                                     random() % 6 == 0 ? most : std::min(most, 5)));
        erase(at, count);
      }
      ASSERT_TRUE(agrees()) << "after step " << step;
    }
  }
}

}  // namespace
}  // namespace zede::wren::test
