// .PROC loads the processor description; the pass-1 listing shows the
// options in force after it and after each change of them.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "assembly.h"
#include "message_codes.h"

namespace tarn {

void Assembly::loadProcessor() {
  std::string name = line_.readFileName() + ".PRO";
  if (pass2_) return;
  if (proc_.description) fatal(kFatalBadDescription);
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
  if (description->byte(18) % 8 != 0) fatal(kFatalBadDescription);
  proc_.load(std::move(description), name);
  code_.unitStarts();
  writeProcListing();
}

void Assembly::writeProcListing() {
  if (pass2_ || !listing_.enabled() || !proc_.description) return;
  std::string inForce;
  for (const SelectionEntry& e : proc_.description->selectionEntries()) {
    const uint8_t keep = static_cast<uint8_t>(~e.mask);
    if ((proc_.selection & keep) != (e.xorByte & keep)) continue;
    if (!inForce.empty()) inForce += ",";
    inForce += e.name;
  }
  listingPass1Entry(".PROCSET",
                    proc_.name + "   rev " + std::to_string(proc_.description->revision()) + "   selection: " + inForce + "\n");
  std::string values;
  const auto entries = proc_.description->valueEntries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i) values += ",";
    // Entries beyond the fourth have no slot; they show their default.
    const int32_t v = i < proc_.values.size() ? proc_.values[i] : entries[i].defaultValue;
    values += entries[i].name + " " + std::to_string(v);
  }
  listingPass1Entry(".PROCVAL", "value: " + values + "\n");
}

}  // namespace tarn
