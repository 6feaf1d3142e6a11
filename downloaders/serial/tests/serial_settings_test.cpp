// The serial settings string in both forms, read and written back, and
// what its parity and stop bits texts mean to the port and to the page.
#include <gtest/gtest.h>

#include <string>

#include "serial_line.h"
#include "serial_settings.h"

namespace zede::downloaders {
namespace {

// The expected values of a LineSettings, in the same order, so that a table row can give them in
// braces.
struct Line {
  int speed;
  int dataBits;
  char parity;
  const char* stopBits;
};

struct ReadCase {
  const char* text;
  bool twoStage;
  const char* primaryFile;
  const char* port;
  Line primary;
  Line secondary;
  const char* written;  // the page's form of what was read
};

// The rows follow readNumber's rules. In "COM1 fast 7x N", "fast" has no digit and the speed stays
// 9600, "7x" gives 7, and the absent fifth field leaves the stop bits at "1". 99999999999 reaches
// the limit of ten digits, so it is dropped as a whole and the speed is 9600 again. The short rows
// expect an untouched secondary line.
const ReadCase kReadCases[] = {
    {"COM1 9600 8 N 1", false, "", "COM1", {9600, 8, 'N', "1"}, {9600, 8, 'N', "1"}, "COM1 9600 8 n 1"},
    {"COM2 19200 7 e 1.5", false, "", "COM2", {19200, 7, 'e', "1.5"}, {9600, 8, 'N', "1"}, "COM2 19200 7 e 1.5"},
    {"COM4 110 5 S 2", false, "", "COM4", {110, 5, 'S', "2"}, {9600, 8, 'N', "1"}, "COM4 110 5 s 2"},
    // A speed not in the page's list is taken as it is.
    {"COM1 7200 8 O 1", false, "", "COM1", {7200, 8, 'O', "1"}, {9600, 8, 'N', "1"}, "COM1 7200 8 o 1"},
    {"\"C:\\boot\\loader.bin\" COM3 4800 115200 7 8 e n 2 1", true, "C:\\boot\\loader.bin", "COM3",
     {4800, 7, 'e', "2"}, {115200, 8, 'n', "1"}, "\"C:\\boot\\loader.bin\" COM3 4800 115200 7 8 e n 2 1"},
    {"\"C:\\my files\\l.bin\" COM1 9600 9600 8 8 m s 1.5 1", true, "C:\\my files\\l.bin", "COM1",
     {9600, 8, 'm', "1.5"}, {9600, 8, 's', "1"}, "\"C:\\my files\\l.bin\" COM1 9600 9600 8 8 m s 1.5 1"},
    // The line ends the fields; a path without its closing quote runs to it.
    {"\"L.BIN\" COM2 300 600 6 7 E O 2 2\nmore", true, "L.BIN", "COM2", {300, 6, 'E', "2"}, {600, 7, 'O', "2"},
     "\"L.BIN\" COM2 300 600 6 7 e o 2 2"},
    {"\"C:\\unclosed COM2 300", true, "C:\\unclosed COM2 300", "COM1", {9600, 8, 'N', "1"}, {9600, 8, 'N', "1"},
     "\"C:\\unclosed COM2 300\" COM1 9600 9600 8 8 n n 1 1"},
    // A line feed first: no path and no fields.
    {"\n*\"", true, "", "COM1", {9600, 8, 'N', "1"}, {9600, 8, 'N', "1"}, "\"\" COM1 9600 9600 8 8 n n 1 1"},
    // Missing or unreadable fields keep the defaults; nothing at all is the
    // default string.
    {"", false, "", "COM1", {9600, 8, 'N', "1"}, {9600, 8, 'N', "1"}, "COM1 9600 8 n 1"},
    {"COM3", false, "", "COM3", {9600, 8, 'N', "1"}, {9600, 8, 'N', "1"}, "COM3 9600 8 n 1"},
    {"COM1 fast 7x N", false, "", "COM1", {9600, 7, 'N', "1"}, {9600, 8, 'N', "1"}, "COM1 9600 7 n 1"},
    {"COM1 99999999999 8 N 1", false, "", "COM1", {9600, 8, 'N', "1"}, {9600, 8, 'N', "1"}, "COM1 9600 8 n 1"},
    {"COM1   2400\t8  N  1", false, "", "COM1", {2400, 8, 'N', "1"}, {9600, 8, 'N', "1"}, "COM1 2400 8 n 1"},
};

// Uses EXPECT rather than ASSERT, so one wrong field does not hide the others. The stop bits
// compare by content, since one side is a std::string.
void expectLine(const LineSettings& got, const Line& want) {
  EXPECT_EQ(got.speed, want.speed);
  EXPECT_EQ(got.dataBits, want.dataBits);
  EXPECT_EQ(got.parity, want.parity);
  EXPECT_EQ(got.stopBits, want.stopBits);
}

// The text written need not equal the text read: parity letters become lower case and missing
// fields are filled in, so "COM3" comes back as "COM3 9600 8 n 1". What must hold is that a
// written string, read and written once more, no longer changes.
TEST(SerialSettings, BothFormsReadAndWrittenBack) {
  for (const ReadCase& c : kReadCases) {
    SCOPED_TRACE(c.text);
    const SerialSettings settings = readSerialSettings(c.text);
    EXPECT_EQ(settings.twoStage, c.twoStage);
    EXPECT_EQ(settings.primaryFile, c.primaryFile);
    EXPECT_EQ(settings.port, c.port);
    expectLine(settings.primary, c.primary);
    expectLine(settings.secondary, c.secondary);
    EXPECT_EQ(writeSerialSettings(settings), c.written);
    // What the page writes reads back the same.
    EXPECT_EQ(writeSerialSettings(readSerialSettings(c.written)), c.written);
  }
}

// A letter outside the five means no parity to the port. The page judges the same letter
// differently: parityIndex('x') is -1, which shows no selection.
TEST(SerialLine, ParityLettersInEitherCase) {
  const std::pair<char, ParityCode> cases[] = {
      {'E', kEvenParity}, {'e', kEvenParity}, {'O', kOddParity}, {'o', kOddParity}, {'M', kMarkParity},
      {'m', kMarkParity}, {'S', kSpaceParity}, {'s', kSpaceParity}, {'N', kNoParity}, {'x', kNoParity},
  };
  for (const auto& [letter, code] : cases) EXPECT_EQ(parityCode(letter), code) << letter;
}

// In these cases the character after a leading 1 decides: a dot gives one and a half stop bits,
// even for "1.0", while "15" counts as one. Text such as "one", with no leading 1, gives two.
TEST(SerialLine, StopBitsTexts) {
  const std::pair<const char*, StopBitsCode> cases[] = {
      {"1", kOneStopBit},          {"1.5", kOneAndHalfStopBits}, {"1.", kOneAndHalfStopBits},
      {"15", kOneStopBit},         {"2", kTwoStopBits},          {"", kTwoStopBits},
      {"one", kTwoStopBits},       {"1.0", kOneAndHalfStopBits},
  };
  for (const auto& [text, code] : cases) EXPECT_EQ(stopBitsCode(text), code) << text;
}

TEST(SerialLine, DeviceControlOfALine) {
  const DeviceControl control = deviceControlFor({19200, 7, 'e', "1.5"});
  // Win32SerialPort::apply copies this into DCBlength, so it has to equal the size of the Win32
  // DCB, which win32_serial_port.cpp asserts to be 28.
  EXPECT_EQ(control.length, 28u);
  EXPECT_EQ(control.baudRate, 19200u);
  // Win32 supports binary mode only, so this flag has to be set for SetCommState.
  EXPECT_TRUE(control.binary);
  EXPECT_TRUE(control.parityCheck);
  EXPECT_EQ(control.byteSize, 7);
  EXPECT_EQ(control.parity, kEvenParity);
  EXPECT_EQ(control.stopBits, kOneAndHalfStopBits);
}

// The indexes are positions in the page's combo boxes, and collectLine turns them back into
// values, so both directions must agree: 8 data bits is entry 3, and 3 + 5 is 8 again. -1 means
// that the list does not hold the value.
TEST(SerialLine, PageListEntries) {
  EXPECT_EQ(speedIndex(110), 0);
  EXPECT_EQ(speedIndex(9600), 6);
  EXPECT_EQ(speedIndex(256000), 14);
  EXPECT_EQ(speedIndex(7200), -1);
  EXPECT_EQ(dataBitsIndex(5), 0);
  EXPECT_EQ(dataBitsIndex(8), 3);
  EXPECT_EQ(dataBitsIndex(9), -1);
  EXPECT_EQ(parityIndex('N'), 0);
  EXPECT_EQ(parityIndex('e'), 1);
  EXPECT_EQ(parityIndex('S'), 4);
  EXPECT_EQ(parityIndex('x'), -1);
  EXPECT_EQ(stopBitsIndex("1"), 0);
  EXPECT_EQ(stopBitsIndex("1.5"), 1);
  EXPECT_EQ(stopBitsIndex("2"), 2);
  EXPECT_EQ(portIndex("COM1"), 0);
  EXPECT_EQ(portIndex("COM4"), 3);
  EXPECT_EQ(portIndex("COM5"), -1);
  // The whole name has to match; COM12 must not be taken for COM1 because it begins the same way.
  EXPECT_EQ(portIndex("COM12"), -1);
  EXPECT_EQ(portIndex("LPT1"), -1);
}

TEST(SerialLine, PortsAboveNineOpenByTheirDevicePath) {
  EXPECT_EQ(portDeviceName("COM1"), "COM1");
  EXPECT_EQ(portDeviceName("COM9"), "COM9");
  EXPECT_EQ(portDeviceName("COM12"), "\\\\.\\COM12");
  EXPECT_EQ(portDeviceName("\\\\.\\COM3"), "\\\\.\\COM3");
}

}  // namespace
}  // namespace zede::downloaders
