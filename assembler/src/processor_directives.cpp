// .PROC loads the processor description; the pass-1 listing shows the
// options in force after it and after each change of them.
#include "assembly.h"
#include "message_codes.h"

namespace tarn {

void Assembly::loadProcessor() {
  std::string name = line_.readFileName() + ".PRO";
  if (pass2_) return;
  if (processor_.loaded()) fatal(kFatalBadDescription);
  if (stats_.codeGenerated) fatal(kFatalAfterCode);
  const std::unique_ptr<InputFile> file = search_.auxiliary(name, true);
  if (!file) fatal(kFatalFileNotFound);
  console_.beginLine();
  console_.write("Load " + name);
  const std::string text = readRest(*file);
  auto description = std::make_unique<ProcessorDescription>();
  if (int code = ProcessorDescription::parse(text, *description)) fatal(code);
  console_.write(" rev " + std::to_string(description->revision()) + "\n");
  listingPass1Entry(".PROC", name + "\n");
  if (int code = processor_.load(std::move(description), name)) fatal(code);
  code_.unitStarts();
  writeProcListing();
}

void Assembly::writeProcListing() {
  if (pass2_ || !listing_.enabled() || !processor_.loaded()) return;
  listingPass1Entry(".PROCSET", processor_.selectionListing());
  listingPass1Entry(".PROCVAL", processor_.valuesListing());
}

}  // namespace tarn
