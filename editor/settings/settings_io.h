#pragma once
// Reading the settings at start-up and writing them at shut-down, over any
// SettingsStore. A missing text or number is written back with its default
// the moment it is read, so the key always shows what the editor runs
// with; a missing byte block keeps the built-in value and appears only
// when it is first written.
#include <string>

#include "editor_settings.h"
#include "render_settings.h"

namespace zede::wren {

// The single-value operations on the store, with the write-back rule.
std::string readTextSetting(SettingsStore& store, const char* name, const std::string& fallback);
int32_t readNumberSetting(SettingsStore& store, const char* name, int32_t fallback);

// The path defaults of an installation.
std::string defaultWorkPath(const std::string& installation);
std::string defaultRefPath(const std::string& installation);

// The first settings of a start, in their order: the recent files, the tree
// width and the three paths.
void readStartupSettings(SettingsStore& store, const std::string& installation,
                         EditorSettings& settings);

// True when the stored Wren path is not the installation the program runs
// from (letter case aside): the user is then asked whether to move the
// three paths to it.
bool pathConflict(const EditorSettings& settings, const std::string& installation);
void resetPaths(EditorSettings& settings, const std::string& installation);

// The rest of the table, from "Use assembler" to "Do not save headers", then
// the margins from their defaults.
void readRemainingSettings(SettingsStore& store, EditorSettings& settings, RenderSettings& render);

// Every value of the table, as at shut-down. "Print oddeven" 1 is written
// and kept as 2, so the first print after a restart starts again from the
// odd pages.
void writeAllSettings(SettingsStore& store, EditorSettings& settings, const RenderSettings& render);

// The CR placeholder byte as its number is stored: sign-extended.
int32_t storedCrChar(unsigned char placeholder);

}  // namespace zede::wren
