#pragma once
// A buildable language's tab: the modules of its table, one shown at a
// time in the page's fields. Fields go into the record when another one is
// selected and when the page is destroyed.
#include <windows.h>

#include "module_entry.h"
#include "plugin_host.h"

namespace zede::wren {

// A child of `parent` from the template `page` (the assemblers' or the
// compilers'), not yet placed nor shown. The table and the plug-ins must
// outlive the page.
HWND createModulePage(HWND parent, HINSTANCE instance, int page, ModuleTable& table, const PluginHost& plugins);

}  // namespace zede::wren
