// .PROC loads the processor description, .PROCSET and .PROCVAL set its
// options.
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
  const std::unique_ptr<InputFile> file = searchAuxiliary(name, true);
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
  unitFill_ = unitBytes();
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

void Assembly::procSet() {
  do {
    const std::string name = line_.readName();
    bool applied = false;
    if (proc_.description) {
      for (const SelectionEntry& e : proc_.description->selectionEntries())
        if (e.name == name) {
          proc_.select(e);
          applied = true;
          break;
        }
    }
    if (!applied) {
      report(kOperandRejected);
      line_.skipStatement();
      return;
    }
  } while (line_.takeComma());
  writeProcListing();
}

void Assembly::procVal() {
  do {
    const std::string name = line_.readName();
    if (!isBlank(line_.cur())) {
      report(kBlankExpected);
      return;
    }
    line_.skipBlanks();
    const std::vector<ValueEntry> entries = proc_.description ? proc_.description->valueEntries() : std::vector<ValueEntry>{};
    std::size_t index = 0;
    while (index < entries.size() && entries[index].name != name) ++index;
    if (index == entries.size()) {
      report(kOperandRejected);
      line_.skipStatement();
      return;
    }
    const ValueEntry& e = entries[index];
    int32_t value;
    const std::size_t wordStart = line_.pos;
    if (line_.readName() == "DEFAULT") {
      value = e.defaultValue;
    } else {
      line_.pos = wordStart;
      if (!evaluate(32, EV_SIGNED | EV_PASS1_VALUE | EV_REPORT)) return;
      value = expr_.value;
    }
    const int32_t masked = value & e.mask;
    if (masked < e.minimum || masked > e.maximum) {
      report(kOutOfRange);
      return;
    }
    if (index >= proc_.values.size()) {
      report(kTooManyMacroItems);
      return;
    }
    proc_.values[index] = value;
    listValue(static_cast<uint32_t>(value));
  } while (line_.takeComma());
  writeProcListing();
}

}  // namespace tarn
