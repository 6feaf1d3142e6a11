#pragma once
// T-states from Zilog's instruction tables, and which prefixed opcodes
// Zilog documents. Conditional jumps, calls and returns are listed with the
// cost of the path not taken; the taken path's extra T-states belong to
// the instruction's execution.
#include <cstdint>

namespace zede::sim::z80 {

uint8_t mainTStates(uint8_t opcode);
// After DD or FD: the T-states of both bytes and any displacement.
uint8_t indexedTStates(uint8_t opcode);
bool indexedDocumented(uint8_t opcode);
// Opcodes in which DD or FD makes H and L the index register's halves.
bool indexedUndocumented(uint8_t opcode);
// After ED: 0 where the chip defines nothing (it runs such an opcode as two NOPs).
uint8_t edTStates(uint8_t opcode);
bool edDocumented(uint8_t opcode);

}  // namespace zede::sim::z80
