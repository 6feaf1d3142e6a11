/*
 * Builds a 256-entry table, indexed by bank bit and 7-bit address, that gives how a register
 * behaves, its name and where its byte lives. buildMap fills it from the RAM range and kNamed, and
 * fileRegister hands out constant references into it. Two addresses with the same storage value
 * are one register.
 */
#include "pic16c84_files.h"

#include <array>

namespace zede::sim::pic16c84 {
namespace {

struct Named {
  uint8_t address;
  FileKind kind;
  const char* name;
  uint8_t storage;
};

// A mirror is a pair of rows with equal storage: 0x83 keeps its byte at 0x03. TRISA keeps its own
// at 0x85, apart from PORTA at 0x05.
constexpr Named kNamed[] = {
    {0x00, FileKind::Indirect, "INDF", 0x00},    {0x80, FileKind::Indirect, "INDF", 0x00},
    {0x01, FileKind::Unmodelled, "TMR0", 0x01},  {0x81, FileKind::Unmodelled, "OPTION", 0x81},
    {0x02, FileKind::Pcl, "PCL", 0x02},          {0x82, FileKind::Pcl, "PCL", 0x02},
    {0x03, FileKind::Status, "STATUS", 0x03},    {0x83, FileKind::Status, "STATUS", 0x03},
    {0x04, FileKind::General, "FSR", 0x04},      {0x84, FileKind::General, "FSR", 0x04},
    {0x05, FileKind::PortA, "PORTA", 0x05},      {0x85, FileKind::TrisA, "TRISA", 0x85},
    {0x06, FileKind::PortB, "PORTB", 0x06},      {0x86, FileKind::TrisB, "TRISB", 0x86},
    {0x08, FileKind::Unmodelled, "EEDATA", 0x08}, {0x88, FileKind::Unmodelled, "EECON1", 0x88},
    {0x09, FileKind::Unmodelled, "EEADR", 0x09},  {0x89, FileKind::Unmodelled, "EECON2", 0x89},
    {0x0A, FileKind::Pclath, "PCLATH", 0x0A},    {0x8A, FileKind::Pclath, "PCLATH", 0x0A},
    {0x0B, FileKind::Unmodelled, "INTCON", 0x0B}, {0x8B, FileKind::Unmodelled, "INTCON", 0x0B},
};

std::array<FileRegister, 0x100> buildMap() {
  std::array<FileRegister, 0x100> map{};
  // Addresses that no later step claims, such as 0x07 and 0x30-0x7F, stay unimplemented.
  for (unsigned a = 0; a < 0x100; ++a) map[a] = {FileKind::Unimplemented, nullptr, uint8_t(a)};
  // 36 bytes of RAM, reached from either bank.
  for (unsigned a = 0x0C; a <= 0x2F; ++a) {
    map[a] = {FileKind::General, nullptr, uint8_t(a)};
    map[a | 0x80] = {FileKind::General, nullptr, uint8_t(a)};
  }
  for (const Named& named : kNamed) map[named.address] = {named.kind, named.name, named.storage};
  return map;
}

const std::array<FileRegister, 0x100> kMap = buildMap();

}  // namespace

// A uint8_t cannot pass the 256 entries, so the index needs no check.
const FileRegister& fileRegister(uint8_t address) { return kMap[address]; }

}  // namespace zede::sim::pic16c84
