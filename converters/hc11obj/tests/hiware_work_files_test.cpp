/*
 * Pins the generated work files, tool commands and identity to literal texts and numbers. A
 * changed blank, tab or line end in a work file fails here, without the tools having to be run.
 */
#include "hiware_work_files.h"

#include <gtest/gtest.h>

namespace zede::converters {
namespace {

// The texts as HiWare's tools expect them, typed from their documentation.
TEST(HiwareWorkFiles, LinkerParametersForTheDefaultInstallation) {
  // The root appears in the start-up object's path alone; the remaining lines are fixed.
  EXPECT_EQ(hiwareLinkerParameters(kDefaultHiwareRoot),
            "LINK dummy.abs\n"
            "NAMES\n"
            "\tdummy.o c:\\progra~1\\hiware\\hicross\\lib\\hc11\\start11s.o\n"
            "END\n"
            "STACKSIZE 0x100\n"
            "PLACEMENT\n"
            "\tDEFAULT_ROM INTO READ_ONLY     0x4000 TO 0x5FFF;\n"
            "\tDEFAULT_RAM INTO READ_WRITE    0x6000 TO 0xBFFF;\n"
            "END\n");
}

TEST(HiwareWorkFiles, BurnerCommands) {
  EXPECT_EQ(hiwareBurnerCommands(),
            "format = motorola\n"
            "busWidth = 1\n"
            "origin = 0\n"
            "len = 0x10000\n"
            "OPENFILE \"dummy.s19\"\n"
            "SENDBYTE 1 \"dummy.abs\"\n"
            "CLOSE\n");
}

TEST(HiwareWorkFiles, ToolsOfTheDefaultInstallation) {
  const HiwareTool linker = hiwareLinker(kDefaultHiwareRoot);
  const HiwareTool burner = hiwareBurner(kDefaultHiwareRoot);
  // Joining program and arguments with a blank checks both fields in one comparison.
  EXPECT_EQ(linker.program + " " + linker.arguments, "c:\\progra~1\\hiware\\hicross\\prog\\linker.exe dummy.prm");
  EXPECT_EQ(burner.program + " " + burner.arguments, "c:\\progra~1\\hiware\\hicross\\prog\\burner.exe -f dummy.brn");
}

TEST(HiwareWorkFiles, Identity) {
  const auto& identity = hiwareIdentity();
  EXPECT_STREQ(identity.name, "Hiware HC11 object files");
  EXPECT_STREQ(identity.description, "Hiware HC11 object files");
  // The plain numbers 9 and 1, not the named constants, make the test fail if a constant's value
  // changes.
  EXPECT_EQ(identity.format, 9);
  EXPECT_EQ(identity.flags, 1);
  // This default is a separate literal from kDefaultHiwareRoot, so changing one leaves the other
  // as it was.
  EXPECT_STREQ(identity.defaults, "C:\\HICROSS\\PROG");
}

}  // namespace
}  // namespace zede::converters
