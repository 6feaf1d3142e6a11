#pragma once
// A console build never waits for a person: every message box a plug-in
// would show is printed instead, caption and text, and answered with its
// default button at once. The plug-in's calls of MessageBoxA and
// MessageBoxW are sent here, so this holds with no display at all, where a
// real box could not even be made and its text would be lost.
#include <windows.h>

namespace zede::wren {

// The answer a box of that type gives when Enter is pressed on it.
int defaultMessageBoxAnswer(UINT type);

// Points the plug-in's imports of the two functions at the console's.
void answerMessageBoxesOnConsole(HMODULE plugin);

}  // namespace zede::wren
