// Our files against srecord's srec_cat, both ways, on random images: what
// we write, srec_cat reads into the same bytes and start address; what
// srec_cat writes, we read into the same image. The seed is printed; set
// ZEDE_ORACLE_SEED to run one again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <random>
#include <sstream>

#include "binary_converter.h"
#include "converter_test.h"
#include "intel_hex_converter.h"
#include "motorola_s_converter.h"
#include "oracle_files.h"
#include "pdp11_converter.h"

namespace zede::converters::test {
namespace {

struct Piece {
  uint32_t address;
  Bytes bytes;
};

// A format as srec_cat names it, and what its files can hold.
struct OracleFormat {
  const char* name;
  const plugin::ConverterCore& (*core)();
  const char* settings;
  const char* srecCatFormat;      // srec_cat's input and output format option
  const char* srecCatWriteExtra;  // options for srec_cat's output
  uint64_t addressLimit;          // one past the highest address
  bool startFromSrecCat;          // srec_cat writes a start address we read back
  bool startToSrecCat;            // srec_cat reads the start address we write
};

const OracleFormat kFormats[] = {
    {"Intel Hex, 16-bit", intelHexConverter, "32", "-intel", "-address-length=2", 0x10000, true, true},
    {"Intel Hex, segments", intelHexConverter, "16", "-intel", "-address-length=3", 0x100000, true, true},
    {"Intel Hex, linear", intelHexConverter, "255", "-intel", "-address-length=4", 0x100000000ull, true, true},
    {"Motorola S1", motorolaSConverter, "1+32", "-motorola", "-address-length=2 -disable=data-count", 0x10000, true, true},
    {"Motorola S2", motorolaSConverter, "2+16", "-motorola", "-address-length=3 -disable=data-count", 0x1000000, true, true},
    {"Motorola S3", motorolaSConverter, "3+254", "-motorola", "-address-length=4 -disable=data-count", 0x100000000ull, true,
     true},
    {"PDP-11", pdp11Converter, "50", "-dec_binary", "", 0x10000, true, true},
};

uint32_t oracleSeed() {
  static const uint32_t seed = [] {
    const char* given = std::getenv("ZEDE_ORACLE_SEED");
    uint32_t s = given ? uint32_t(std::strtoul(given, nullptr, 10)) : std::random_device{}();
    std::printf("oracle seed: %u (ZEDE_ORACLE_SEED=%u repeats this run)\n", unsigned(s), unsigned(s));
    return s;
  }();
  return seed;
}

// Pieces that neither overlap nor touch, in a shuffled order, below `limit`.
// Where the addresses go beyond 64 KiB, the first piece often runs across a
// 64 KiB boundary.
std::vector<Piece> randomPieces(std::mt19937& random, uint64_t limit) {
  const int count = std::uniform_int_distribution<int>(1, 8)(random);
  std::map<uint64_t, uint64_t> taken;  // start -> end
  std::vector<Piece> pieces;
  const bool acrossBoundary = limit > 0x10000 && random() % 2;
  for (int attempts = 0; int(pieces.size()) < count && attempts < 100; ++attempts) {
    const uint64_t length = std::uniform_int_distribution<uint64_t>(1, random() % 4 ? 300 : 5000)(random);
    uint64_t start = std::uniform_int_distribution<uint64_t>(0, limit - length)(random);
    if (acrossBoundary && pieces.empty() && length > 1) {
      const uint64_t boundary = std::uniform_int_distribution<uint64_t>(1, (limit - 1) >> 16)(random) << 16;
      start = boundary - std::uniform_int_distribution<uint64_t>(1, length - 1)(random);
    }
    const uint64_t end = start + length;
    bool clear = true;
    for (const auto& [s, e] : taken) clear = clear && (end + 1 <= s || e + 1 <= start);
    if (!clear) continue;
    taken[start] = end;
    Piece piece{uint32_t(start), Bytes(length)};
    for (auto& b : piece.bytes) b = uint8_t(random());
    pieces.push_back(std::move(piece));
  }
  return pieces;
}

std::string describePieces(std::vector<Piece> pieces) {
  std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.address < b.address; });
  plugin::MemoryImage image;
  for (const auto& p : pieces) image.addSegment({p.address, plugin::kSegmentData, p.bytes});
  return describe(image);
}

// The data of an image as maximal runs in address order, the way srec_cat
// sees it.
std::string describeRuns(const plugin::MemoryImage& image) {
  std::map<uint64_t, uint8_t> bytes;
  for (const auto& s : image.segments())
    if (s.type == plugin::kSegmentData)
      for (size_t i = 0; i < s.data.size(); ++i) bytes[s.address + i] = s.data[i];
  std::vector<Piece> runs;
  for (const auto& [address, value] : bytes) {
    if (runs.empty() || runs.back().address + runs.back().bytes.size() != address)
      runs.push_back({uint32_t(address), {}});
    runs.back().bytes.push_back(value);
  }
  return describePieces(runs);
}

class SrecCatOracle : public OracleFiles {
 protected:
  void SetUp() override {
    if (!available("srec_cat -version")) GTEST_SKIP() << "srec_cat is not installed";
    makeFolder("srec-cat-oracle-");
  }
  // srec_cat's input options for the pieces written as binary files.
  std::string piecesAsInput(const std::vector<Piece>& pieces) const {
    std::string options;
    for (size_t i = 0; i < pieces.size(); ++i) {
      const std::string name = "piece" + std::to_string(i);
      put(name, pieces[i].bytes);
      options += " " + path(name) + " -binary -offset " + std::to_string(pieces[i].address);
    }
    return options;
  }
};

// "Execution Start Address: 00001234" and "Data:   0010 - 0010" lines.
struct SrecInfo {
  bool hasStart = false;
  uint64_t start = 0;
  std::vector<std::pair<uint64_t, uint64_t>> ranges;  // first, last
};

SrecInfo parseSrecInfo(const std::string& text) {
  SrecInfo info;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("Execution Start Address:", 0) == 0) {
      info.hasStart = true;
      info.start = std::stoull(line.substr(line.find(':') + 1), nullptr, 16);
      continue;
    }
    const size_t dash = line.find(" - ");
    if (dash == std::string::npos) continue;
    const size_t from = line.rfind(' ', dash - 1);
    info.ranges.push_back({std::stoull(line.substr(from + 1, dash - from - 1), nullptr, 16),
                           std::stoull(line.substr(dash + 3), nullptr, 16)});
  }
  return info;
}

TEST_F(SrecCatOracle, SrecCatReadsWhatWeWrite) {
  std::mt19937 random(oracleSeed());
  for (const OracleFormat& format : kFormats) {
    for (int round = 0; round < 5; ++round) {
      SCOPED_TRACE(std::string(format.name) + ", round " + std::to_string(round) + ", seed " +
                   std::to_string(oracleSeed()));
      std::vector<Piece> pieces = randomPieces(random, format.addressLimit);
      plugin::MemoryImage image;
      for (const auto& p : pieces) image.addSegment({p.address, plugin::kSegmentData, p.bytes});
      const uint32_t start = uint32_t(random() % format.addressLimit);
      image.addStart(start);
      WriteResult ours = writeWith(format.core(), image, format.settings);
      ASSERT_TRUE(ours.ok) << ours.error;
      put("ours", ours.file);

      SrecInfo info = parseSrecInfo(run("srec_info " + path("ours") + " " + format.srecCatFormat));
      std::vector<std::pair<uint64_t, uint64_t>> expectedRanges;
      std::vector<Piece> sorted = pieces;
      std::sort(sorted.begin(), sorted.end(), [](const Piece& a, const Piece& b) { return a.address < b.address; });
      for (const auto& p : sorted) expectedRanges.push_back({p.address, p.address + p.bytes.size() - 1});
      EXPECT_EQ(info.ranges, expectedRanges);
      if (format.startToSrecCat) {
        EXPECT_TRUE(info.hasStart);
        EXPECT_EQ(info.start, start);
      }

      // The bytes of each range (the whole image may span 4 GiB).
      for (const auto& p : sorted) {
        run("srec_cat " + path("ours") + " " + format.srecCatFormat + " -crop " + std::to_string(p.address) + " " +
            std::to_string(uint64_t(p.address) + p.bytes.size()) + " -offset -" + std::to_string(p.address) +
            " -o " + path("range") + " -binary");
        EXPECT_TRUE(get("range") == p.bytes) << "bytes at " << p.address;
      }
    }
  }
}

// srec_cat pads DEC Binary files: zero bytes before blocks (to even
// offsets) and after the last one. Our reader takes blocks that follow each
// other directly, as our writer makes them, and refuses such padding.
Bytes withoutPadding(const Bytes& file) {
  Bytes blocks;
  size_t pos = 0;
  while (pos < file.size()) {
    if (file[pos] == 0) {
      ++pos;
      continue;
    }
    if (file.size() - pos < 4) break;
    const size_t length = size_t(file[pos + 2] | file[pos + 3] << 8) + 1;
    if (file.size() - pos < length) break;
    blocks.insert(blocks.end(), file.begin() + pos, file.begin() + pos + length);
    pos += length;
  }
  return blocks;
}

TEST_F(SrecCatOracle, WeReadWhatSrecCatWrites) {
  std::mt19937 random(oracleSeed() + 1);
  for (const OracleFormat& format : kFormats) {
    for (int round = 0; round < 5; ++round) {
      SCOPED_TRACE(std::string(format.name) + ", round " + std::to_string(round) + ", seed " +
                   std::to_string(oracleSeed()));
      std::vector<Piece> pieces = randomPieces(random, format.addressLimit);
      const uint32_t start = uint32_t(random() % format.addressLimit);
      std::string command = "srec_cat" + piecesAsInput(pieces) + " -o " + path("theirs") + " " +
                            format.srecCatFormat + " " + format.srecCatWriteExtra;
      if (format.startFromSrecCat) command += " -execution-start-address=" + std::to_string(start);
      run(command);
      Bytes theirs = get("theirs");
      if (std::string(format.srecCatFormat) == "-dec_binary") {
        EXPECT_FALSE(readWith(format.core(), theirs).ok) << "padding must be refused";
        theirs = withoutPadding(theirs);
      }
      ReadResult r = readWith(format.core(), theirs);
      ASSERT_TRUE(r.ok) << r.error;
      EXPECT_EQ(describeRuns(r.image), describePieces(pieces));
      uint32_t readStart = 0;
      if (format.startFromSrecCat) {
        // The start address as srec_cat reads its own file back: it writes a
        // type 03 record's CS:IP as the halves of the address, but reads it
        // as the address CS:IP points to, as the format defines it.
        const SrecInfo info = parseSrecInfo(run("srec_info " + path("theirs") + " " + format.srecCatFormat));
        EXPECT_TRUE(info.hasStart);
        EXPECT_TRUE(r.image.startAddress(readStart));
        EXPECT_EQ(readStart, info.start);
      }
    }
  }
}

// Binary both ways: our flattening against srec_cat's, and the bytes of
// srec_cat's binary file as our one record at address 0.
TEST_F(SrecCatOracle, BinaryBothWays) {
  std::mt19937 random(oracleSeed() + 2);
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE("round " + std::to_string(round) + ", seed " + std::to_string(oracleSeed()));
    std::vector<Piece> pieces = randomPieces(random, 0x40000);
    plugin::MemoryImage image;
    for (const auto& p : pieces) image.addSegment({p.address, plugin::kSegmentData, p.bytes});
    WriteResult ours = writeWith(binaryConverter(), image);
    ASSERT_TRUE(ours.ok) << ours.error;

    uint32_t low = ~0u;
    for (const auto& p : pieces) low = std::min(low, p.address);
    run("srec_cat '('" + piecesAsInput(pieces) + " ')' -offset -" + std::to_string(low) + " -o " +
        path("theirs") + " -binary");
    const Bytes theirs = get("theirs");
    EXPECT_TRUE(ours.file == theirs) << "our binary differs from srec_cat's";

    ReadResult r = readWith(binaryConverter(), theirs);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(describe(r.image), describe({data(0, theirs)}));
  }
}

}  // namespace
}  // namespace zede::converters::test
