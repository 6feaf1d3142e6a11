/*
 * Builds the texts and command lines for a two-step tool run. The linker takes dummy.prm and
 * produces dummy.abs; the burner takes dummy.brn and turns dummy.abs into dummy.s19. The files are
 * named without a directory, so these names must agree across the functions here and the constants
 * in the header.
 */
#include "hiware_work_files.h"

#include "copyright.h"
#include "format_ids.h"

namespace zede::converters {

const plugin::ConverterIdentity& hiwareIdentity() {
  static const plugin::ConverterIdentity identity = {
      "Hiware HC11 object files", "Hiware HC11 object files", kConverterCopyright,
      plugin::kFormatHiwareHc11, plugin::kCapsRead, "C:\\HICROSS\\PROG"};
  return identity;
}

std::string hiwareLinkerParameters(const std::string& hiwareRoot) {
  return "LINK dummy.abs\n"
         "NAMES\n"
         "\tdummy.o " + hiwareRoot + "\\lib\\hc11\\start11s.o\n"
         "END\n"
         "STACKSIZE 0x100\n"
         "PLACEMENT\n"
         "\tDEFAULT_ROM INTO READ_ONLY     0x4000 TO 0x5FFF;\n"
         "\tDEFAULT_RAM INTO READ_WRITE    0x6000 TO 0xBFFF;\n"
         "END\n";
}

std::string hiwareBurnerCommands() {
  // Origin 0 and length 0x10000 cover 0 to 0xFFFF, which includes both placement ranges of the
  // linker file.
  return "format = motorola\n"
         "busWidth = 1\n"
         "origin = 0\n"
         "len = 0x10000\n"
         "OPENFILE \"dummy.s19\"\n"
         "SENDBYTE 1 \"dummy.abs\"\n"
         "CLOSE\n";
}

HiwareTool hiwareLinker(const std::string& hiwareRoot) {
  // The separator is added here, so hiwareRoot must come without a trailing backslash.
  return {hiwareRoot + "\\prog\\linker.exe", "dummy.prm"};
}

HiwareTool hiwareBurner(const std::string& hiwareRoot) {
  return {hiwareRoot + "\\prog\\burner.exe", "-f dummy.brn"};
}

}  // namespace zede::converters
