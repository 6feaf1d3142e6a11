// The Galep settings reader and the download's plan on any text: the page
// form goes back to the stored form unchanged, and a plan's paths are what
// the script names.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "galep_script.h"
#include "galep_settings.h"

using namespace zede::downloaders;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const GalepSettings settings = readGalepSettings(text);
  const std::string written = writeGalepSettings(settings.directory, scriptForPage(settings.script));
  if (written.size() > 255) std::abort();
  // What the page wrote survives another opening of the page, unless its
  // script grows past the script field as line breaks become CR LF.
  const GalepSettings again = readGalepSettings(written);
  if (scriptForPage(again.script).size() <= 255 &&
      writeGalepSettings(again.directory, scriptForPage(again.script)) != written)
    std::abort();

  GalepPlan plan;
  std::string error;
  if (planGalepDownload(text, plan, error)) {
    if (plan.dataPath.empty() || plan.dataPath.size() > 255) std::abort();
    if (plan.scriptPath.size() < 10 || plan.scriptPath.compare(plan.scriptPath.size() - 10, 10, "script.gsl"))
      std::abort();
    if (plan.commandLine != plan.directory + "\\galep3.exe -i" + plan.scriptPath) std::abort();
  } else if (error.empty()) {
    std::abort();
  }
  return 0;
}
