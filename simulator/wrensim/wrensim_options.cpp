/*
 * Turns wrensim's command line into WrensimOptions and holds the version and usage texts.
 * parseWrensimOptions walks the words from left to right, splits off a value joined by an equals
 * sign, and sends each word to a flag, a value option or the single object file. Numbers pass
 * through number32 or number64, which write the message themselves. The first error ends the walk,
 * and what must be present is checked only after all words are read.
 */
#include "wrensim_options.h"

#include "number_text.h"

namespace zede::wrensim {

const char kWrensimVersion[] = "wrensim 1.0.0, the ZEDE instruction-set simulator\n";

// The default of 100000000 cycles is only described here. The parser leaves cycles, steps and
// until empty when they are not given, so whoever starts the run applies it. Keep this text in
// step with the option chain below.
const char kWrensimUsage[] =
    "usage: wrensim --cpu CPU OBJECT [options]\n"
    "Runs a program for CPU (HC11, 6502, Z80, 8051, PIC16C84) from a MUF, Intel Hex\n"
    "or Motorola S file, or a binary given with --load, and reports how it ended.\n"
    "\n"
    "  --load ADDR          OBJECT is a binary to load at ADDR\n"
    "  --start ADDR         start here instead of the reset vector or the image's start\n"
    "  --until ADDR         stop when the program reaches ADDR\n"
    "  --cycles N           stop after N cycles (the unit of the manufacturer's tables)\n"
    "  --steps N            stop after N instructions\n"
    "  --break ADDR         stop when the program reaches ADDR again (repeatable)\n"
    "  --map FILE           the machine around the chip: plain memory, ports, inputs\n"
    "  --trace FILE         write one line per instruction to FILE\n"
    "  --ports FILE         write every change of a port's output to FILE\n"
    "                       (without it they are listed in the report)\n"
    "  --regs               list the registers at the end\n"
    "  --dump SPACE:FROM-TO list a range of a memory space at the end (repeatable)\n"
    "  --undocumented       run the 6502's and Z80's undocumented opcodes\n"
    "  --help, --version\n"
    "\n"
    "Without --until, --cycles or --steps a run stops after 100000000 cycles.\n"
    "Numbers are decimal, 0x1F, $1F or 16'1F. Ctrl+C stops the run and reports.\n"
    "Exit status: 0 a stop condition was reached, 1 the program faulted,\n"
    "2 a wrong command line or an unreadable file, 130 interrupted.\n";

namespace {

// The range is checked on the 64-bit value before it is narrowed: 0x100000000 would otherwise
// become address 0. On failure the option keeps what it had.
bool number32(const std::string& option, const std::string& text, std::optional<uint32_t>& into, std::string& error) {
  uint64_t value;
  // value is set only when parseNumber succeeds, so the order of the two tests matters.
  if (!sim::parseNumber(text, value) || value > UINT32_MAX) {
    error = option + " wants an address, not " + text;
    return false;
  }
  into = uint32_t(value);
  return true;
}

// Counts may use all 64 bits, so parseNumber's own overflow check is enough here.
bool number64(const std::string& option, const std::string& text, std::optional<uint64_t>& into, std::string& error) {
  uint64_t value;
  if (!sim::parseNumber(text, value)) {
    error = option + " wants a number, not " + text;
    return false;
  }
  into = value;
  return true;
}

}  // namespace

// On failure the options keep whatever was read before the bad word, so the caller should use them
// only after true.
bool parseWrensimOptions(const std::vector<std::string>& args, WrensimOptions& options, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::string value;
    bool inlineValue = false;
    const size_t equals = arg.find('=');
    // Only words that begin with two dashes are split, so an object file named a=b stays whole.
    // The split is at the first equals sign: --break=2 gives --break and 2, and later equals signs
    // belong to the value.
    if (arg.rfind("--", 0) == 0 && equals != std::string::npos) {
      value = arg.substr(equals + 1);
      arg = arg.substr(0, equals);
      inlineValue = true;
    }
    // Uses the joined value if there is one, otherwise the next word, stepping i past it so the
    // loop does not read it again. The next word is taken whatever it looks like: --trace --regs
    // writes to a file called --regs.
    auto takeValue = [&]() {
      if (inlineValue) return true;
      if (i + 1 >= args.size()) {
        error = arg + " wants a value";
        return false;
      }
      value = args[++i];
      return true;
    };
    // A switch refuses even an empty joined value, so --regs= is an error too. arg has already
    // been cut, so the message names the bare option.
    auto flag = [&](bool& into) {
      if (inlineValue) {
        error = arg + " takes no value";
        return false;
      }
      into = true;
      return true;
    };

    bool ok = true;
    // takeValue must stand first in each && because it fills value for the part after it. The
    // comma with true turns an assignment into a success. Single options given twice keep the last
    // value, while --break and --dump collect theirs.
    if (arg == "--help" || arg == "-h") ok = flag(options.help);
    else if (arg == "--version") ok = flag(options.version);
    else if (arg == "--regs") ok = flag(options.regs);
    else if (arg == "--undocumented") ok = flag(options.undocumented);
    else if (arg == "--cpu") ok = takeValue() && (options.cpu = value, true);
    else if (arg == "--load") ok = takeValue() && number32(arg, value, options.load, error);
    else if (arg == "--start") ok = takeValue() && number32(arg, value, options.start, error);
    else if (arg == "--until") ok = takeValue() && number32(arg, value, options.until, error);
    else if (arg == "--cycles") ok = takeValue() && number64(arg, value, options.cycles, error);
    else if (arg == "--steps") ok = takeValue() && number64(arg, value, options.steps, error);
    else if (arg == "--break") {
      // Parsed into a local optional first, so a bad address adds nothing to the list.
      std::optional<uint32_t> address;
      ok = takeValue() && number32(arg, value, address, error);
      if (ok) options.breakpoints.push_back(*address);
    } else if (arg == "--map") ok = takeValue() && (options.map = value, true);
    else if (arg == "--trace") ok = takeValue() && (options.trace = value, true);
    else if (arg == "--ports") ok = takeValue() && (options.ports = value, true);
    else if (arg == "--dump") ok = takeValue() && (options.dumps.push_back(value), true);
    else if (arg.size() > 1 && arg[0] == '-') {
      // Only words longer than a lone dash come here; "-" itself is taken as the object's name.
      error = "unknown option " + arg;
      ok = false;
    } else if (options.object.empty()) options.object = arg;
    else {
      error = "one object file only: " + options.object + " and " + arg;
      ok = false;
    }
    if (!ok) return false;
  }
  // Asking for help or the version lifts the need for --cpu and an object, but a bad word anywhere
  // on the line has already failed above.
  if (options.help || options.version) return true;
  // Emptiness stands for absence, so --cpu= with nothing after it is also reported as missing.
  if (options.cpu.empty()) {
    error = "--cpu is missing";
    return false;
  }
  if (options.object.empty()) {
    error = "no object file given";
    return false;
  }
  return true;
}

}  // namespace zede::wrensim
