#pragma once
// The numbers an operand program is written in: the classes of test word,
// the test kinds, the action operations and the control word's success and
// failure actions. The engine, its tests and the processor-description kit
// (proc/kit/PROCKIT.INS, whose constants a test compares with the tables
// below) use these names, so that a program reads the same in all three.
#include <cstdint>

namespace tarn {

// The top two bits of a step's first byte say what it tests; the other six
// and the second byte are its parameter.
enum TestClass : uint8_t {
  TC_CALL = 0x00,        // a subroutine at the 14-bit offset
  TC_TOKENS = 0x40,      // a token list at the offset
  TC_LITERAL = 0x80,     // a zero-terminated string at the offset
  TC_KIND = 0xC0,        // a test kind (low six bits) with a one-byte parameter
};
constexpr uint8_t kTestClassMask = 0xC0;

// Test kinds 1-20 plus K_PASS1 ask for values known in pass 1.
#define TARN_TEST_KINDS(X)                                                     \
  X(K_ALWAYS, 0)      /* always matches */                                     \
  X(K_PEEK, 1)        /* the character equals p, not consumed */               \
  X(K_TAKE, 2)        /* the character equals p, consumed */                   \
  X(K_EXPR, 3)        /* unsigned expression of p bits */                      \
  X(K_SEXPR, 4)       /* signed expression of p bits */                        \
  X(K_LOWMASK0, 5)    /* (p AND low byte of the value) = 0 */                  \
  X(K_REL, 6)         /* relative signed expression of p bits */               \
  X(K_FIELD0, 7)      /* data byte 0 of field p is 0 */                        \
  X(K_BLANKS, 8)      /* a blank follows (blanks skipped) */                   \
  X(K_LOWIN, 9)       /* low byte between (p AND 15) and (p SHR 4) */          \
  X(K_LOWIS, 10)      /* low byte equals p */                                  \
  X(K_REGLIST, 11)    /* register list of the token list at p */               \
  X(K_VALUE16, 12)    /* value equals the 16-bit constant at p */              \
  X(K_END, 13)        /* the statement ends (blanks skipped) */                \
  X(K_LOWBELOW, 14)   /* low byte below p */                                   \
  X(K_AHEAD, 15)      /* character p before the next comma or the end */      \
  X(K_AHEADSTR, 16)   /* string at p before the next comma or the end */       \
  X(K_CHARIN, 17)     /* character between the bytes at p and p+1, consumed */ \
  X(K_EXPRIN, 18)     /* expression of byte[p] bits within byte[p+1..p+2] */   \
  X(K_PEEKIN, 19)     /* as K_CHARIN, not consumed */                          \
  X(K_SELECTION, 20)  /* selection test of the three bytes at p */             \
  X(K_PASS1, 32)      /* added to kinds 1-20 */

#define TARN_ACTION_OPS(X)                                                     \
  X(A_LENGTH, 1)             /* length byte of the field = v */                \
  X(A_FIELD, 2)              /* later actions write field v (8: their own) */  \
  X(A_MOVE, 3)               /* move the field's data bytes by one */          \
  X(A_OPCODE, 4)             /* byte 0 = opcode A + v (and byte 1 = B) */      \
  X(A_BYTE, 5)               /* byte 0 = v */                                  \
  X(A_COPY, 6)               /* byte 0 = byte 0 of field v */                  \
  X(A_TOKEN, 7)              /* byte 0 = token + v */                          \
  X(A_VALUE, 8)              /* the low bytes of the value */                  \
  X(A_W_SHIFT_B0, 9)         /* W = byte 0 shifted */                          \
  X(A_W_SHIFT, 10)           /* W shifted */                                   \
  X(A_W_SET, 11)             /* W = v */                                       \
  X(A_B0_SHIFT_LOW, 12)      /* byte 0 = low byte shifted */                   \
  X(A_B0_SHIFT_TOKEN, 13)    /* byte 0 = token shifted */                      \
  X(A_STORE_W, 14)           /* W into bytes 0 and 1 */                        \
  X(A_ADD_OPCODE, 15)        /* byte 0 += opcode A + v (byte 1 += B) */        \
  X(A_ADD, 16)               /* byte 0 += v */                                 \
  X(A_ADD_TOKEN, 17)         /* byte 0 += token + v */                         \
  X(A_ADD_SHIFT_TOKEN, 18)   /* byte 0 += token shifted */                     \
  X(A_W_ADD, 19)             /* low byte of W += v */                          \
  X(A_ADD_W, 20)             /* W added into bytes 0 and 1 */                  \
  X(A_W_ADD_SHIFT_B0, 21)    /* W += byte 0 shifted */                         \
  X(A_W_ADD_SHIFT_LOW, 22)   /* W += low byte shifted */                       \
  X(A_W_ADD_SHIFT_TOKEN, 23) /* W += token shifted */                          \
  X(A_ADD_SHIFT_LOW, 24)     /* byte 0 += low byte shifted */                  \
  X(A_ADD_B1, 25)            /* byte 1 += v */                                 \
  X(A_COMBINE, 26)           /* the value combined with W (CombineWith) */     \
  X(A_OR, 27)                /* byte 0 |= v */                                 \
  X(A_AND, 28)               /* byte 0 &= v */                                 \
  X(A_NAVIGATE, 29)          /* move in the operands, or add a .PROCVAL */     \
  X(A_REVERSE, 30)           /* reverse the bits of W or of its low byte */    \
  X(A_RELOFFSET, 31)         /* the relative offset becomes W's low byte */

#define TARN_SUCCESS_ACTIONS(X) \
  X(S_DONE, 0)   /* the instruction is complete */ \
  X(S_COMMA, 1)  /* a comma must follow; then jump */ \
  X(S_GOTO, 2)   /* jump */ \
  X(S_RETURN, 3) /* return from the subroutine */

#define TARN_FAILURE_ACTIONS(X) \
  X(ORNEXT, 0)   /* try the next step from the same position */ \
  X(ORFATAL, 1)  /* the description is broken */ \
  X(ORERROR, 2)  /* report the expression status, or 41; stop */ \
  X(ORRETURN, 3) /* return from the subroutine with the failure */

#define TARN_ENUMERATOR(name, value) name = value,
enum TestKind : uint8_t { TARN_TEST_KINDS(TARN_ENUMERATOR) };
enum ActionOp : uint8_t { TARN_ACTION_OPS(TARN_ENUMERATOR) };
enum SuccessAction : uint8_t { TARN_SUCCESS_ACTIONS(TARN_ENUMERATOR) };
enum FailureAction : uint8_t { TARN_FAILURE_ACTIONS(TARN_ENUMERATOR) };
#undef TARN_ENUMERATOR

// The kinds that K_PASS1 may be added to.
constexpr uint8_t kLastPlainKind = K_SELECTION;

// What A_COMBINE's parameter does with the value.
enum CombineWith : uint8_t {
  COMBINE_PLUS_W = 0,
  COMBINE_MINUS_W = 1,
  COMBINE_TIMES_W = 2,  // W taken as signed
  COMBINE_AND_W = 3,
  COMBINE_LOCATION = 4,  // the value becomes the location counter
};

// A_NAVIGATE's parameter: below 0x80 a character to skip to, 0x80 back
// to where the last skip started, above it a .PROCVAL value put to use.
constexpr uint8_t kNavigateBack = 0x80;

// Every name with its number, for the tests that hold the kit to them.
struct OperandCodeName {
  const char* name;
  int value;
};
#define TARN_NAME_ENTRY(name, value) {#name, value},
inline constexpr OperandCodeName kOperandCodeNames[] = {
    TARN_TEST_KINDS(TARN_NAME_ENTRY) TARN_ACTION_OPS(TARN_NAME_ENTRY) TARN_SUCCESS_ACTIONS(TARN_NAME_ENTRY)
        TARN_FAILURE_ACTIONS(TARN_NAME_ENTRY)};
#undef TARN_NAME_ENTRY

}  // namespace tarn
