#include "version.h"

namespace zede::wren {

const char* wrenVersion() { return "1.0"; }
// The compiler's own date of this file, "Mmm dd yyyy".
const char* wrenBuildDate() { return __DATE__; }

}  // namespace zede::wren
