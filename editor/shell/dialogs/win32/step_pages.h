#pragma once
// The page of one script step, by its kind: Convert and Download choose a
// plug-in and show its own settings page; Extern and Launch edit a command
// line. Destroying the page stores what it shows into the step.
#include <windows.h>

#include "build_script.h"
#include "plugin_host.h"

namespace zede::wren {

// A child of `parent`, not yet placed nor shown; null when it cannot be made.
// The step must outlive the page.
HWND createStepPage(HWND parent, HINSTANCE instance, BuildStep& step, const PluginHost& plugins);

}  // namespace zede::wren
