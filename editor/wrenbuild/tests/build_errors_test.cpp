// Error markers read back as the lines the compiler named.
#include "build_errors.h"

#include <gtest/gtest.h>

#include "document.h"

namespace zede::wren {
namespace {

// The later marker goes in first, so that inserting the other cannot shift its line. The document
// then reads marker, l1, l2, marker, l3: the second marker is at index 3 with one above it, which
// gives 3 - 1 = 2.
TEST(BuildErrors, MarkersGiveBackTheLineNumbersTheyWereMadeWith) {
  Document document;
  TextCursor start = document.cursorAt(0);
  document.insertText(start, "l1\nl2\nl3\n");
  document.insertErrorMarker(2, 4, "late");
  document.insertErrorMarker(0, 1, "first");
  std::vector<ReportedError> errors = errorsMarkedIn(document);
  ASSERT_EQ(2u, errors.size());
  EXPECT_EQ(0, errors[0].line);
  EXPECT_EQ(1, errors[0].column);
  EXPECT_EQ("first", errors[0].message);
  EXPECT_EQ(2, errors[1].line);
  EXPECT_EQ(4, errors[1].column);
  EXPECT_EQ("late", errors[1].message);
}

}  // namespace
}  // namespace zede::wren
