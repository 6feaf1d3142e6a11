/*
 * Turns the words of the native command line into a run of the assembler. The first argument alone
 * picks the form: unless it starts with '-' and has more to it, all words go unchanged to the ZEDE
 * reader inside the assembly. Otherwise readOptionForm builds a FrontReading, which holds either
 * filled options, a request for help or version, or an error text. Options are gathered first;
 * default names and clashes between files are settled after the last word, so the order of options
 * and source does not matter. Nothing is opened or created here before the assembly itself starts.
 */
#include "command_front.h"

#include <cstdint>
#include <cstdlib>

#include "fold_table.h"
#include "line_buffer.h"
#include "zede_version.h"

namespace tarn {

// Shown for --help, for an empty command line and after every usage error. It is kept by hand, so
// a change to kValueOptions or to an exit status needs one here too.
const char kTarnUsage[] =
    "usage: tarn [-o OBJ] [-l LST] [-x] [-s REF] [-e ERR] [-c ASC]\n"
    "            [-I DIR]... [-A DIR]... [-D NAME=VALUE]... SOURCE\n"
    "       tarn SOURCE [NAME/SWITCH ...]\n"
    "       tarn --help | --version\n"
    "\n"
    "The first form (its first argument starts with '-') takes paths as written,\n"
    "with '/', and names every file in full:\n"
    "  -o OBJ         object file (default: SOURCE up to the first dot of its\n"
    "                 file name, then .muf)\n"
    "  -l LST         listing\n"
    "  -x             cross reference, appended to the listing (default listing:\n"
    "                 SOURCE's stem, then .lst)\n"
    "  -s REF         symbol file\n"
    "  -e ERR         error file (removed again when there was no error)\n"
    "  -c ASC         expanded source, included files inline (not with -e)\n"
    "  -I DIR         directory searched for .INS files, before the current one\n"
    "  -A DIR         directory searched for processor descriptions, .REF files\n"
    "                 and the message file, before ZEDE (else PATH)\n"
    "  -D NAME=VALUE  predefined symbol, a decimal value (at most four)\n"
    "The second form is tarn.exe's own: switches behind the names they name\n"
    "(LIST/L, REFS/S, ERRS/E, /V, /DNAME=1, /Adir;dir ...), read in upper case,\n"
    "with '\\' in paths.\n"
    "Exit status: 0 after both passes (errors or not), 4 after a fatal error,\n"
    "2 for a wrong command line or when memory runs out.\n";

namespace {

// The usage text and the error message spell this number out as "four" and must change with it.
constexpr std::size_t kMaxPredefined = 4;
constexpr int kStatusUsage = 2;

// The source's name up to the first dot of its file name (not of a dotted
// directory), as the object is named in the ZEDE form too.
std::string stemOf(const std::string& path) {
  // For "src.d/prog.v2.asm" the name starts at 6 and the first dot from there is at 10, which
  // gives "src.d/prog". Without a dot, find returns npos and the whole path is the stem.
  std::size_t nameStart = path.find_last_of('/');
  nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
  return path.substr(0, path.find('.', nameStart));
}

std::string withExtension(const std::string& path, const char* extension) {
  return stemOf(path) + extension;
}

// NAME=VALUE, the name folded and cut to its significant length as the
// ZEDE /D reads it; the value a decimal number that fits 32 bits.
bool readPredefinition(const std::string& text, Predefined& out, std::string& error) {
  const std::size_t equals = text.find('=');
  std::string name;
  // Characters beyond the significant length are dropped but still checked. A character not
  // allowed in a name empties it, so that the test below rejects it together with a missing name.
  for (std::size_t i = 0; i < (equals == std::string::npos ? text.size() : equals); ++i) {
    const char c = foldChar(text[i]);
    if (!isNameChar(c)) {
      name.clear();
      break;
    }
    if (name.size() < kNameSignificant) name.push_back(c);
  }
  if (equals == std::string::npos || name.empty() || (name[0] >= '0' && name[0] <= '9')) {
    error = "-D wants NAME=VALUE, a symbol name and a decimal value: " + text;
    return false;
  }
  const std::string value = text.substr(equals + 1);
  std::size_t i = 0;
  const bool negative = !value.empty() && value[0] == '-';
  if (!value.empty() && (value[0] == '-' || value[0] == '+')) ++i;
  // The loop stops as soon as the magnitude passes 32 bits, so the 64-bit value cannot wrap
  // however many digits follow. Digits left unread, or a magnitude above the limit, then cause the
  // rejection.
  uint64_t magnitude = 0;
  const std::size_t digits = i;
  for (; i < value.size() && value[i] >= '0' && value[i] <= '9' && magnitude <= UINT32_MAX; ++i)
    magnitude = magnitude * 10u + static_cast<uint64_t>(value[i] - '0');
  // Negative values reach down to -2147483648, positive ones up to 4294967295, which is kept as
  // its bit pattern and so reads back as -1.
  const uint64_t limit = negative ? uint64_t(1) << 31 : UINT32_MAX;
  if (i == digits || i != value.size() || magnitude > limit) {
    error = "-D " + name + ": the value must be a decimal number of 32 bits: " + value;
    return false;
  }
  // The subtraction is done in unsigned 64 bits and cut to 32: for -5 it leaves 4294967291, which
  // is -5 as a signed number.
  const uint32_t bits = static_cast<uint32_t>(negative ? 0u - magnitude : magnitude);
  out = {name, static_cast<int32_t>(bits)};
  return true;
}

// What each option that takes a value does with it.
struct ValueOption {
  char letter;
  const char* valueName;
  bool (*take)(RunOptions& o, const std::string& value, std::string& error);
};

// Repeating -o, -l or -s replaces the earlier name, while -I, -A and -D add to a list in the order
// given.
const ValueOption kValueOptions[] = {
    {'o', "a file name", [](RunOptions& o, const std::string& v, std::string&) { o.objectName = v; return true; }},
    {'l', "a file name", [](RunOptions& o, const std::string& v, std::string&) { o.listingName = v; return true; }},
    {'s', "a file name", [](RunOptions& o, const std::string& v, std::string&) { o.symbolFileName = v; return true; }},
    {'e', "a file name", [](RunOptions& o, const std::string& v, std::string&) { o.errorFileName = v; return true; }},
    {'c', "a file name",
     [](RunOptions& o, const std::string& v, std::string&) {
       o.errorFileName = v;
       o.expandedSource = true;
       return true;
     }},
    {'I', "a directory",
     [](RunOptions& o, const std::string& v, std::string&) { o.includeSearchPath.push_back(v); return true; }},
    {'A', "a directory",
     [](RunOptions& o, const std::string& v, std::string&) { o.auxSearchPath.push_back(v); return true; }},
    {'D', "NAME=VALUE",
     [](RunOptions& o, const std::string& v, std::string& error) {
       Predefined p;
       if (!readPredefinition(v, p, error)) return false;
       // Checked after the text has been read, so a malformed fifth definition is reported as
       // malformed rather than as one too many.
       if (o.predefined.size() == kMaxPredefined) {
         error = "-D: at most four symbols can be predefined";
         return false;
       }
       o.predefined.push_back(p);
       return true;
     }},
};

const ValueOption* valueOption(char letter) {
  for (const ValueOption& option : kValueOptions)
    if (option.letter == letter) return &option;
  return nullptr;
}

FrontReading usageError(std::string error) {
  FrontReading r;
  r.request = FrontRequest::kUsageError;
  r.error = std::move(error);
  return r;
}

}  // namespace

FrontReading readOptionForm(const std::vector<std::string>& args) {
  FrontReading r;
  RunOptions& o = r.options;
  bool objectNamed = false, crossReference = false, errorFileNamed = false;
  std::vector<std::string> sources;
  bool optionsEnd = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-" and an empty word count as source names, as does everything after "--".
    if (optionsEnd || arg.size() < 2 || arg[0] != '-') {
      sources.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnd = true;
    } else if (arg == "--help" || arg == "-h") {
      // Help wins at once over whatever follows. --version only sets the request and reads on, so
      // a later bad option or --help still takes precedence, but a missing source does not matter.
      r.request = FrontRequest::kHelp;
      return r;
    } else if (arg == "--version") {
      r.request = FrontRequest::kVersion;
    } else if (arg == "-x") {
      crossReference = true;
    } else if (const ValueOption* option = arg[1] != '-' ? valueOption(arg[1]) : nullptr) {
      // -lLIST as well as -l LIST, as getopt reads them.
      std::string value = arg.substr(2);
      if (value.empty()) {
        // The next word is taken as the value even when it starts with '-': "-o -x" names the
        // object "-x". An empty word is refused.
        if (i + 1 == args.size() || args[i + 1].empty())
          return usageError(arg + " needs " + option->valueName);
        value = args[++i];
      }
      const bool errorFileOption = option->letter == 'e' || option->letter == 'c';
      // Both letters fill errorFileName, so a second one is refused, even the same letter twice.
      if (errorFileOption && errorFileNamed) return usageError("-e and -c name one file: give one of them");
      errorFileNamed |= errorFileOption;
      objectNamed |= option->letter == 'o';
      std::string error;
      if (!option->take(o, value, error)) return usageError(error);
    } else {
      return usageError("unknown option " + arg);
    }
  }
  if (r.request == FrontRequest::kVersion) return r;
  if (sources.empty()) return usageError("no source file given");
  if (sources.size() > 1) return usageError("one source file only, not also " + sources[1]);
  o.sourceName = sources[0];
  if (!objectNamed) o.objectName = withExtension(o.sourceName, ".muf");
  // With "prog.asm" and no -l the names become prog.lst and prog.xrf. A listing given as out.xrf
  // would get out.xrf for its table as well, and that is refused.
  if (crossReference) {
    if (!o.listingName) o.listingName = withExtension(o.sourceName, ".lst");
    // The table is gathered in a file of its own beside the listing, then
    // appended to it.
    o.xrefName = withExtension(*o.listingName, ".xrf");
    o.xrefLineWidth = 78;
    if (*o.xrefName == *o.listingName) return usageError("-x: the listing may not be named like its table, " + *o.xrefName);
  }
  // Names are compared as written. Default names are included, so a source called prog.muf without
  // -o is refused, because its object would get the same name.
  for (const std::optional<std::string>& output :
       {std::optional<std::string>(o.objectName), o.listingName, o.symbolFileName, o.errorFileName, o.xrefName})
    if (output && *output == o.sourceName) return usageError("an output file may not be the source, " + o.sourceName);
  return r;
}

int runTarnCommand(const std::vector<std::string>& args, const RunEnvironment& env, std::ostream& out,
                   std::ostream& err) {
  if (args.empty()) {
    err << kTarnUsage;
    return kStatusUsage;
  }
  // Only the first word is looked at, so "prog.asm -x" is read in the ZEDE form.
  if (args[0].size() < 2 || args[0][0] != '-') return runTarn(args, env, out);
  const FrontReading reading = readOptionForm(args);
  switch (reading.request) {
    case FrontRequest::kHelp:
      out << kTarnUsage;
      return 0;
    case FrontRequest::kVersion:
      // The version macro must be a string literal, since it is joined to its neighbours at
      // compile time.
      out << "tarn (ZEDE tools) " ZEDE_TOOLS_VERSION "\n";
      return 0;
    case FrontRequest::kUsageError:
      err << "tarn: " << reading.error << "\n" << kTarnUsage;
      return kStatusUsage;
    case FrontRequest::kAssemble:
      break;
  }
  return runTarn(reading.options, env, out);
}

}  // namespace tarn
