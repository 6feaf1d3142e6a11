/*
 * Holds the table of named special function registers and finds a name in it by a linear search,
 * so the order of the entries does not affect the lookup.
 */
#include "i8051_sfr.h"

namespace zede::sim::i8051 {

const Sfr kSfrs[] = {
    {0x80, "P0", SfrKind::Port},          {0x81, "SP", SfrKind::Memory},
    {0x82, "DPL", SfrKind::Memory},       {0x83, "DPH", SfrKind::Memory},
    {0x87, "PCON", SfrKind::Unmodelled},  {0x88, "TCON", SfrKind::Unmodelled},
    {0x89, "TMOD", SfrKind::Unmodelled},  {0x8A, "TL0", SfrKind::Unmodelled},
    {0x8B, "TL1", SfrKind::Unmodelled},   {0x8C, "TH0", SfrKind::Unmodelled},
    {0x8D, "TH1", SfrKind::Unmodelled},   {0x90, "P1", SfrKind::Port},
    {0x98, "SCON", SfrKind::Unmodelled},  {0x99, "SBUF", SfrKind::Unmodelled},
    {0xA0, "P2", SfrKind::Port},          {0xA8, "IE", SfrKind::Unmodelled},
    {0xB0, "P3", SfrKind::Port},          {0xB8, "IP", SfrKind::Unmodelled},
    {0xD0, "PSW", SfrKind::Psw},          {0xE0, "ACC", SfrKind::Memory},
    {0xF0, "B", SfrKind::Memory},
};
// Counted here because the header declares kSfrs without a size, so sizeof cannot be applied to it
// elsewhere; an added entry is counted automatically.
const unsigned kSfrCount = sizeof kSfrs / sizeof kSfrs[0];

const char* sfrName(uint8_t address) {
  for (const Sfr& sfr : kSfrs)
    if (sfr.address == address) return sfr.name;
  return nullptr;
}

}  // namespace zede::sim::i8051
