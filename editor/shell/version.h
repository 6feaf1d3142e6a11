#pragma once
// What the About box and the splash screen show as "Version %s (%s)", and
// the Installation dialog as "Version %s\n".
namespace zede::wren {

const char* wrenVersion();
const char* wrenBuildDate();

}  // namespace zede::wren
