#pragma once
// A small 8-bit instruction set for benchmarks and fuzzing seeds: loads and
// arithmetic with immediate, direct and indexed operands, jumps, relative
// branches, register operands and instructions without operands.
//
//   LDA ADD SUB AND ORA STA   #n | addr | addr,X
//   JMP JSR                   addr
//   BRA BEQ BNE               label        (8-bit, relative to the next instruction)
//   INC DEC                   A | X
//   NOP RTS
#include "pro_builder.h"

namespace tarn::test {

ProBuilder sampleCpu();

}  // namespace tarn::test
