/*
 * Turns an argument list into a published site and an exit status. Parsing comes first and leaves
 * with kExitUsage before a source is opened; then one filter reads the sources, in the order
 * given, into one shared tree, and writeSite publishes that tree. Template messages arrive through
 * a callback while the filter runs, so they are judged after the last source. The output directory
 * is not written to unless the steps before it succeeded.
 */
#include "command_line.h"

#include <set>

#include "help_tree.h"
#include "site_writer.h"
#include "source_files.h"
#include "template_locator.h"
#include "zede_filter.h"

namespace wrenhelp {
namespace {

void usage(std::ostream& err, bool windowAvailable) {
  err << "usage: wrenhelp --out DIR FILE...\n"
         "  Reads the documentation lines of the ZEDE sources FILE... (following\n"
         "  their .INS lines) and writes them to DIR as HTML pages with an index\n"
         "  page, index.html. The templates Default.htm, Routine.htm and Macro.htm\n"
         "  are taken from the current directory, else from beside the program.\n";
  if (windowAvailable) {
    err << "  Without arguments, or with one file name, wrenhelp opens its window.\n";
  } else {
    err << "  This build has no window: the command-line mode is all it does.\n";
  }
}

}  // namespace

// An argument starting with a dash and longer than the dash decides at once; otherwise the count
// does. So "a.asm" alone gives false, while "a.asm b.asm" or "--out" gives true.
bool wantsCommandLineMode(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    if (arg.size() > 1 && arg[0] == '-') return true;
  }
  return args.size() > 1;
}

int runCommandLine(const std::vector<std::string>& args, const std::string& programDirectory,
                   bool windowAvailable, std::ostream& out, std::ostream& err) {
  std::string directory;
  std::vector<std::string> sources;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h" || arg == "/?") {
      usage(out, windowAvailable);
      return kExitOk;
    }
    if (arg == "--out") {
      // The next argument is taken as the directory whatever it looks like, even with a leading
      // dash. A repeated --out replaces the earlier one.
      if (i + 1 == args.size() || args[i + 1].empty()) {
        err << "wrenhelp: --out needs a directory\n";
        usage(err, windowAvailable);
        return kExitUsage;
      }
      directory = args[++i];
    } else if (arg.size() > 1 && arg[0] == '-') {
      err << "wrenhelp: unknown option " << arg << "\n";
      usage(err, windowAvailable);
      return kExitUsage;
    } else {
      sources.push_back(arg);
    }
  }
  if (directory.empty() || sources.empty()) {
    err << "wrenhelp: " << (directory.empty() ? "no --out directory given" : "no source file given") << "\n";
    usage(err, windowAvailable);
    return kExitUsage;
  }

  // A missing template would give empty pages: here that is an error, once
  // per template rather than once per page.
  std::set<std::string> missing;
  // The callback holds a reference to the set, so the set must be declared before the locator and
  // outlive it.
  TemplateLocator templates(programDirectory, [&](const std::string& message) { missing.insert(message); });
  HelpTree tree;
  DiskSourceFiles files;
  TZedeFilter filter(tree, templates, files);
  for (const std::string& source : sources) {
    // Checked before the filter runs so that a misspelt name gets its own message. The first
    // source that fails ends the run.
    if (!files.exists(source)) {
      err << "wrenhelp: cannot find the source " << source << "\n";
      return kExitFailed;
    }
    FilterResult read = filter.ProcessFile(source, true);
    if (!read.ok) {
      err << "wrenhelp: " << read.error << "\n";
      return kExitFailed;
    }
  }
  if (!missing.empty()) {
    for (const std::string& message : missing) err << "wrenhelp: " << message << "\n";
    return kExitFailed;
  }
  // Sources without documentation lines read without error, so an empty tree is what shows that
  // there is nothing to publish.
  if (tree.TopLevel().empty()) {
    err << "wrenhelp: no documentation lines (\\title, \\module, \\prog...) in the sources\n";
    return kExitFailed;
  }

  SiteResult site = writeSite(tree, directory);
  if (!site.ok) {
    err << "wrenhelp: " << site.error << "\n";
    return kExitFailed;
  }
  out << "wrenhelp: " << site.written.size() << " pages written to " << directory << ", start with index.html\n";
  return kExitOk;
}

}  // namespace wrenhelp
