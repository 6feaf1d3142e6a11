#pragma once
// Buffers as large as a file that a conversion reads into or builds its
// image in. Where the system has huge pages, a large buffer asks for them
// before its pages are first touched: in small pages the kernel's page
// faults cost a conversion more than its own work. The writers' text
// buffers take no advice: written through once, the clearing of fresh huge
// pages costs them more than the page faults it saves.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zede::plugin {

// Sizes `bytes` to `size` (new bytes zero), as resize() does.
void resizeLarge(std::vector<uint8_t>& bytes, size_t size);

}  // namespace zede::plugin
