#include "galep_download.h"

#include "galep_script.h"

namespace zede::downloaders {

namespace {

constexpr char kCaption[] = "Galep III programmer";
// The five minutes are fixed text; the real interval is the caller's `timeSlice`.
constexpr char kQuestion[] = "Galep III has now been running for 5 minutes. Do you want to kill it?";

// The data and the script must be whole before the Galep software reads
// them; a file that cannot be written is told by its path.
bool writeOrTell(FileWriter writeFile, const std::string& path, const uint8_t* bytes, size_t count,
                 plugin::UserMessages& messages) {
  return writtenOrTold(writeFile(path, bytes, count), path, messages, kCaption);
}

}  // namespace

bool galepDownload(const std::string& settings, const uint8_t* bytes, size_t count, GalepProgram& program,
                   plugin::UserMessages& messages, FileWriter writeFile, uint32_t timeSlice) {
  GalepPlan plan;
  std::string error;
  if (!planGalepDownload(settings, plan, error)) {
    messages.tell(error, kCaption);
    return false;
  }
  if (!writeOrTell(writeFile, plan.dataPath, bytes, count, messages)) return false;
  if (!writeOrTell(writeFile, plan.scriptPath, reinterpret_cast<const uint8_t*>(plan.script.data()),
                   plan.script.size(), messages))
    return false;
  if (!program.start(plan.commandLine, plan.directory)) {
    messages.tell("Could not execute Galep III software", kCaption);
    return false;
  }
  while (!program.waitFor(timeSlice)) {
    if (messages.askYesNo(kQuestion, kCaption)) {
      program.terminate();
      program.release();
      return false;
    }
  }
  program.release();
  return true;
}

}  // namespace zede::downloaders
