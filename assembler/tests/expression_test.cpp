// Numbers, operators with their overflow rules, and the range check.
#include <gtest/gtest.h>

#include "expect.h"

namespace tarn::test {
namespace {

// Checks the expression evaluator against tables of source text, where a row gives either the
// 32-bit result or the expected error code. The rows of both tables pass through one parameterised
// body that calls evaluate32, so a further rule usually needs just another row. The plain tests at
// the end cover what a lone expression cannot show: the run date, a base set beforehand, the range
// check of an 8-bit field and a symbol defined later in the source.
struct ExprCase {
  const char* expression;
  int error;       // 0: the expression gives `value`
  uint32_t value;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ExprCase.
void PrintTo(const ExprCase& c, std::ostream* os) { *os << c.expression; }

class Expressions : public ::testing::TestWithParam<ExprCase> {};

TEST_P(Expressions, EvaluateAsThe32BitDataValue) {
  const ExprCase& c = GetParam();
  ValueOrError r = evaluate32(c.expression);
  // Rows that expect an error carry 0 as a filler value, which is not compared.
  if (c.error) {
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, c.error);
  } else {
    ASSERT_TRUE(r.ok) << "error " << r.error;
    EXPECT_EQ(r.value, c.value);
  }
}

// Bases 16, 10, 2 and 8 are tried at the 32-bit edge: 16'FFFFFFFF passes and 16'100000000 is error
// 5. A wrong digit after a valid one gives 4 (8'19), but as the first digit it gives 6 (8'9). A
// character is sign-extended, so byte E9 becomes FFFFFFE9.
INSTANTIATE_TEST_SUITE_P(Numbers, Expressions, ::testing::Values(
    ExprCase{"123", 0, 123},
    ExprCase{"16'FF", 0, 0xFF},
    ExprCase{"16'ff", 0, 0xFF},
    ExprCase{"10'99", 0, 99},
    ExprCase{"8'17", 0, 15},
    ExprCase{"2'1010", 0, 10},
    ExprCase{"H'1F", 0, 0x1F},
    ExprCase{"x'1f", 0, 0x1F},
    ExprCase{"D'12", 0, 12},
    ExprCase{"O'17", 0, 15},
    ExprCase{"Q'17", 0, 15},
    ExprCase{"B'101", 0, 5},
    ExprCase{"16'FFFFFFFF", 0, 0xFFFFFFFF},
    ExprCase{"16'100000000", 5, 0},
    ExprCase{"4294967295", 0, 0xFFFFFFFF},
    ExprCase{"10'4294967296", 5, 0},
    ExprCase{"2'11111111111111111111111111111111", 0, 0xFFFFFFFF},
    ExprCase{"2'111111111111111111111111111111111", 5, 0},
    ExprCase{"8'37777777777", 0, 0xFFFFFFFF},
    ExprCase{"8'40000000000", 5, 0},
    ExprCase{"8'19", 4, 0},
    ExprCase{"8'9", 6, 0},
    ExprCase{"12A", 4, 0},
    ExprCase{"H'G", 6, 0},
    ExprCase{"\"A\"", 0, 0x41},
    ExprCase{"\"\"\"\"", 0, 0x22},
    ExprCase{"\"\xE9\"", 0, 0xFFFFFFE9},
    ExprCase{"\"AB\"", 2, 0},
    ExprCase{"\"A", 2, 0}));

// Unary minus binds looser than ** and the shifts: -2**2 is -(2**2) = -4, and -16 .SR. 2 is -(16
// .SR. 2) = -4, while (-16) .SR. 2 shifts in zeros and gives 3FFFFFFC. Division truncates toward
// zero and the remainder takes the dividend's sign. A negative shift count reverses the direction,
// and 259 acts as 3, its low byte. Fifteen nested parentheses evaluate; sixteen give error 7.
INSTANTIATE_TEST_SUITE_P(Operators, Expressions, ::testing::Values(
    ExprCase{"1+2*3", 0, 7},
    ExprCase{"(1+2)*3", 0, 9},
    ExprCase{"-7/2", 0, static_cast<uint32_t>(-3)},
    ExprCase{"-7 .MOD. 2", 0, static_cast<uint32_t>(-1)},
    ExprCase{"7 .MOD. -2", 0, 1},
    ExprCase{"7 .DIV. 2", 0, 3},
    ExprCase{"5/0", 5, 0},
    ExprCase{"5 .MOD. 0", 5, 0},
    ExprCase{"-2*3", 0, static_cast<uint32_t>(-6)},
    ExprCase{"65536*65536", 5, 0},
    ExprCase{"65536*65535", 0, 0xFFFF0000},
    ExprCase{"2**10", 0, 1024},
    ExprCase{"0**0", 0, 1},
    ExprCase{"0**5", 0, 0},
    ExprCase{"2**-1", 0, 0},
    ExprCase{"-2**3", 0, static_cast<uint32_t>(-8)},
    ExprCase{"-2**2", 0, static_cast<uint32_t>(-4)},
    ExprCase{"(-2)**2", 0, 4},
    ExprCase{"2**32", 5, 0},
    ExprCase{"1**256", 5, 0},
    ExprCase{"2 .LT. -1", 0, 0},
    ExprCase{"2 .LO. -1", 0, 0xFFFFFFFF},
    ExprCase{"3 .EQ. 3", 0, 0xFFFFFFFF},
    ExprCase{"3 .NE. 3", 0, 0},
    ExprCase{"3 .LS. 3", 0, 0xFFFFFFFF},
    ExprCase{"3 .HI. 3", 0, 0},
    ExprCase{"-1 .HS. 1", 0, 0xFFFFFFFF},
    ExprCase{"-1 .GE. 1", 0, 0},
    ExprCase{"-1 .LE. -1", 0, 0xFFFFFFFF},
    ExprCase{"1 .GT. -1", 0, 0xFFFFFFFF},
    ExprCase{"12 .AND. 10", 0, 8},
    ExprCase{"12 .OR. 3", 0, 15},
    ExprCase{"12 .XOR. 10", 0, 6},
    ExprCase{"1 .SL. 4", 0, 16},
    ExprCase{"1 .ASL. 31", 0, 0x80000000},
    ExprCase{"1 .SL. -1", 0, 0},
    ExprCase{"16 .SL. -2", 0, 4},
    ExprCase{"-16 .SR. 2", 0, static_cast<uint32_t>(-4)},
    ExprCase{"(-16) .SR. 2", 0, 0x3FFFFFFC},
    ExprCase{"-16 .ASR. 2", 0, static_cast<uint32_t>(-4)},
    ExprCase{"1 .ASR. -3", 0, 8},
    ExprCase{"1 .SL. 32", 0, 0},
    ExprCase{"1 .RR. 1", 0, 0x80000000},
    ExprCase{"16'80000000 .RL. 1", 0, 1},
    ExprCase{"1 .RL. -1", 0, 0x80000000},
    ExprCase{"1 .SL. 259", 0, 8},
    ExprCase{".NOT. 0", 0, 0xFFFFFFFF},
    ExprCase{".EQ0. 0", 0, 0xFFFFFFFF},
    ExprCase{".EQ0. 5", 0, 0},
    ExprCase{".BIT. 31", 0, 0x80000000},
    ExprCase{".BIT. 32", 5, 0},
    ExprCase{".BIT. -1", 5, 0},
    ExprCase{".LOG2. 1", 0, 0},
    ExprCase{".LOG2. 16'80000000", 0, 31},
    ExprCase{".LOG2. 0", 5, 0},
    ExprCase{".SQRT. 17", 0, 4},
    ExprCase{".SQRT. 16", 0, 4},
    ExprCase{".SQRT. 2147483647", 0, 46340},
    ExprCase{".SQRT. -1", 5, 0},
    ExprCase{".SQR. -5", 0, 25},
    ExprCase{".SQR. 65536", 5, 0},
    ExprCase{".HIGH16. 16'12345678", 0, 0x1234},
    ExprCase{".HIGH8. 16'12345678", 0, 0x56},
    ExprCase{".LOW16. 16'12345678", 0, 0x5678},
    ExprCase{".LOW8. 16'12345678", 0, 0x78},
    ExprCase{".low8. .high16. 16'12345678", 0, 0x34},
    ExprCase{"-(2+3)", 0, static_cast<uint32_t>(-5)},
    ExprCase{"+5", 0, 5},
    ExprCase{"(1+2", 1, 0},
    ExprCase{"1+", 6, 0},
    ExprCase{"2*-3", 0, static_cast<uint32_t>(-6)},
    ExprCase{"2*", 6, 0},
    ExprCase{"TRUE", 0, 0xFFFFFFFF},
    ExprCase{"FALSE", 0, 0},
    ExprCase{"UNKNOWN", 31, 0},
    ExprCase{".DEFINED. TRUE", 0, 0xFFFFFFFF},
    ExprCase{".DEFINED. NOWHERE", 0, 0},
    ExprCase{"1+(1+(1+(1+(1+(1+(1+(1+(1+(1+(1+(1+(1+(1+(1+(1)))))))))))))))", 0, 16},
    ExprCase{"1+(1+(1+(1+(1+(1+(1+(1+(1+(1+(1+(1+(1+(1+(1+(1+(1))))))))))))))))", 7, 0}));

TEST(ExpressionRules, SysdateAndSystimeComeFromTheRunDate) {
  // 932662231 seconds after the epoch is 22 July 1999, 16:50:31 UTC.
  EXPECT_EQ(evaluate32("SYSDATE").value, 0x19990722u);
  // Both values hold decimal digits in hex nibbles: 16:50:31 reads as 165031 hex, not as a count
  // of seconds.
  EXPECT_EQ(evaluate32("SYSTIME").value, 0x00165031u);
}

TEST(ExpressionRules, DefaultBaseAppliesToUnprefixedNumbers) {
  EXPECT_EQ(evaluate32("10", " .BASE 16\n").value, 16u);
  // An explicit prefix overrides the default base, so this stays ten under .BASE 16.
  EXPECT_EQ(evaluate32("10'10", " .BASE 16\n").value, 10u);
  EXPECT_EQ(evaluate32("101", " .BASE 2\n").value, 5u);
  // The digit 2 does not exist in base 2, so this fails with error 6, as 8'9 does.
  EXPECT_EQ(evaluate32("2", " .BASE 2\n").error, 6);
}

// The field takes -256 to 255, and one step beyond either end is error 21.
TEST(ExpressionRules, SignedRangeOfAnEightBitField) {
  struct {
    const char* value;
    bool fits;
  } cases[] = {{"-256", true}, {"255", true}, {"256", false}, {"-257", false}, {"-1", true}};
  for (const auto& c : cases) {
    Assembled a = assemble(std::string(" .8 ") + c.value + "\n");
    EXPECT_EQ(a.run.errors.empty(), c.fits) << c.value;
    if (!c.fits) {
      EXPECT_EQ(a.errorCodes(), std::vector<int>{21}) << c.value;
    }
  }
}

TEST(ExpressionRules, DefinedSeesNamesMetAnywhereInTheFirstPass) {
  // In pass 2 every name met in pass 1 exists, also one defined later.
  Assembled a = assemble(" .8 .DEFINED. LATER\nLATER = 1\n .8 .DEFINED. LATER\n");
  // True is FFFFFFFF, which as -1 passes the 8-bit range check and leaves FF.
  EXPECT_EQ(a.code(), (std::vector<uint8_t>{0xFF, 0xFF}));
}

}  // namespace
}  // namespace tarn::test
