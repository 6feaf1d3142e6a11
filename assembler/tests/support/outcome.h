#pragma once
// A check shared by the table-driven encoding tests. Header only: the
// support sources are also compiled into the fuzz and benchmark tools,
// which have no test framework.
#include <gtest/gtest.h>

#include "pro_builder.h"

namespace tarn::test {

// Checks a run that must finish: without expected errors it has none and
// produced `code`, else it reported `errors`. Returns whether errors were due.
inline bool expectOutcome(const Encoded& e, const std::vector<uint8_t>& code, const std::vector<int>& errors) {
  EXPECT_EQ(e.run.status, 0) << e.run.console;
  if (errors.empty()) {
    EXPECT_TRUE(e.run.errors.empty()) << e.run.console;
    EXPECT_EQ(e.code, code);
    return false;
  }
  EXPECT_EQ(e.errorCodes(), errors) << e.run.console;
  return true;
}

}  // namespace tarn::test
