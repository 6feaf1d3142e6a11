#pragma once
// Buffers as large as a file. Where the system has huge pages, a large
// buffer asks for them before its pages are first touched: in small pages
// the kernel's page faults cost a conversion more than its own work.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zede::plugin {

// Sizes `bytes` to `size` (new bytes zero), as resize() does.
void resizeLarge(std::vector<uint8_t>& bytes, size_t size);

}  // namespace zede::plugin
