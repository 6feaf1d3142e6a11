/*
 * Turns the argument list into WrenconvOptions in one pass, then checks that the combination makes
 * sense. Options may stand in any order among the file names, and a repeated one overrides the
 * earlier value. Help is settled first, then the listing, and only a conversion must have both
 * formats and exactly two files. After a false return the options may be partly filled.
 */
#include "wrenconv_options.h"

#include "data_block.h"

namespace zede::wrenconv {

const char kWrenconvUsage[] =
    "usage: wrenconv [--modules DIR] [--settings TEXT] --from FORMAT --to FORMAT INPUT OUTPUT\n"
    "       wrenconv [--modules DIR] --list\n"
    "FORMAT is a format id or the name of a converter as --list shows it. Where\n"
    "several converters report one id, the first listed reads it and the last\n"
    "listed writes it; give the name to choose another. Without --settings the\n"
    "converter's default settings apply.\n";

bool parseWrenconvOptions(const std::vector<std::string>& args, WrenconvOptions& options, std::string& error) {
  std::vector<std::string> files;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next argument whatever it looks like and moves `i` past it, so a value may begin
    // with a dash, as in --from -1.
    auto value = [&](std::string& target) {
      if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return false;
      }
      target = args[++i];
      return true;
    };
    if (arg == "--list") {
      options.list = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--modules") {
      if (!value(options.modulesDir)) return false;
    } else if (arg == "--settings") {
      if (!value(options.settings)) return false;
      // Keeps --settings "" apart from no --settings at all: the first hands the converter an
      // empty text, the second its defaults.
      options.haveSettings = true;
    } else if (arg == "--from") {
      if (!value(options.from)) return false;
    } else if (arg == "--to") {
      if (!value(options.to)) return false;
    } else if (arg.size() > 1 && arg[0] == '-') {
      error = "unknown option " + arg;
      return false;
    } else {
      // Position decides the role: the first file is the input, the second the output. A lone "-"
      // also lands here as a file name.
      files.push_back(arg);
    }
  }
  // Returning before the checks lets --help stand without formats or files. An unknown option has
  // already failed in the loop, even beside --help.
  if (options.help) return true;
  if (options.list) {
    if (!files.empty() || !options.from.empty() || !options.to.empty()) {
      error = "--list takes no formats and no files";
      return false;
    }
    return true;
  }
  if (options.from.empty() || options.to.empty()) {
    error = "name the formats to convert from and to (--from, --to)";
    return false;
  }
  if (files.size() != 2) {
    error = "name one input and one output file";
    return false;
  }
  // The editor's settings buffer holds 255 characters; a converter is
  // never handed more.
  if (options.settings.size() >= size_t(plugin::kSettingsBufferSize)) {
    error = "the settings are " + std::to_string(options.settings.size()) +
            " characters long; converters take at most " + std::to_string(plugin::kSettingsBufferSize - 1);
    return false;
  }
  options.input = files[0];
  options.output = files[1];
  return true;
}

}  // namespace zede::wrenconv
