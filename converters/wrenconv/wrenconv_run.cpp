/*
 * Carries out one command line: parse it, obtain a converter set from the source, then list the
 * set or convert a file. A conversion holds everything in memory, from file bytes to image to
 * output bytes, and touches the output path only at the end. Each stage that fails writes one
 * reason to the error stream and turns into an exit status.
 */
#include "wrenconv_run.h"

#include <cstdio>

#include "converter_choice.h"
#include "data_block.h"
#include "file_io.h"
#include "wrenconv_options.h"

namespace zede::wrenconv {

namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

std::string capsText(int32_t flags) {
  std::string text;
  text += flags & plugin::kCapsRead ? 'R' : '-';
  text += flags & plugin::kCapsWrite ? 'W' : '-';
  return text;
}

void listConverters(const ConverterSet& set, std::ostream& out) {
  out << " id  caps  name                      defaults\n";
  for (const ConverterEntry& e : set.entries()) {
    char line[64];
    std::snprintf(line, sizeof line, "%3d  %-4s  ", int(e.format), capsText(e.flags).c_str());
    std::string name = e.name;
    // Pads only when defaults follow, so other lines have no trailing spaces. A name of 24 or more
    // characters is kept whole and pushes its defaults to the right.
    if (!e.defaults.empty() && name.size() < 24) name.resize(24, ' ');
    out << line << name << (e.defaults.empty() ? "" : "  " + e.defaults) << "\n";
  }
}

// Both converters are chosen before the input is opened, so a format that cannot be used costs no
// file access.
int convert(ConverterSet& set, const WrenconvOptions& options, std::ostream& err) {
  std::string error;
  size_t reader = 0, writer = 0;
  for (const Choice choice : {chooseReader(set, options.from, reader, error),
                              chooseWriter(set, options.to, writer, error)}) {
    if (choice == Choice::kChosen) continue;
    err << "wrenconv: " << error << "\n";
    // A format nobody reports is a mistake in the command line and gives 2. A known one that
    // cannot go this way gives 1, as with --to 7 when that format is only read.
    return choice == Choice::kUnknown ? kUsage : kFailed;
  }
  std::vector<uint8_t> input;
  if (!readWholeFile(options.input, plugin::kMaxPayloadBytes, input, error)) {
    err << "wrenconv: " << error << "\n";
    return kFailed;
  }
  const ConverterEntry& from = set.entries()[reader];
  const ConverterEntry& to = set.entries()[writer];
  plugin::MemoryImage image;
  if (!set.read(reader, input, image, error)) {
    err << "wrenconv: " << options.input << " cannot be read as " << from.name << ": " << error << "\n";
    return kFailed;
  }
  // Assigning a new vector releases the memory, where clear() would keep the capacity allocated
  // while the output is built.
  input = std::vector<uint8_t>();  // the image holds what is needed; free the file
  // The defaults are those of the writing converter, as settings apply to writing only. An
  // explicitly empty --settings is passed on as it is.
  const std::string& settings = options.haveSettings ? options.settings : to.defaults;
  std::vector<uint8_t> output;
  if (!set.write(writer, image, settings, output, error)) {
    err << "wrenconv: the image cannot be written as " << to.name << ": " << error << "\n";
    return kFailed;
  }
  if (!writeFileAtomically(options.output, output, error)) {
    err << "wrenconv: " << error << "\n";
    return kFailed;
  }
  return kDone;
}

}  // namespace

// Parsing and --help come before the source is called, so neither loads a converter. The set lives
// until this function returns, which covers the references into its entries that convert holds.
int runWrenconv(const std::vector<std::string>& args, const ConverterSource& source, std::ostream& out,
                std::ostream& err) {
  WrenconvOptions options;
  std::string error;
  if (!parseWrenconvOptions(args, options, error)) {
    err << "wrenconv: " << error << "\n" << kWrenconvUsage;
    return kUsage;
  }
  if (options.help) {
    out << kWrenconvUsage;
    return kDone;
  }
  std::unique_ptr<ConverterSet> set = source(options.modulesDir, error);
  if (!set) {
    err << "wrenconv: " << error << "\n";
    return kFailed;
  }
  if (options.list) {
    listConverters(*set, out);
    return kDone;
  }
  return convert(*set, options, err);
}

}  // namespace zede::wrenconv
