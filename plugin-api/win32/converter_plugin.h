#pragma once
// What one converter DLL supplies: its portable core and its settings page.
// converter_exports.cpp, compiled into every converter DLL, turns the two
// into the four exports the editor binds by name.
#include "converter_core.h"
#include "settings_page.h"

namespace zede::plugin {

const ConverterCore& pluginConverter();
const SettingsPage& pluginSettingsPage();

}  // namespace zede::plugin
