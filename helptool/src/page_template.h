#pragma once
// Filling a page template: each transparent tag "<#Name params>" becomes the
// text of that tag for one producer.
#include <string>
#include <string_view>

namespace wrenhelp {

class THelpProducer;
struct PageContext;

// The tag names a template may use, in table order.
std::string_view tagName(int tag);
constexpr int kTagCount = 11;

std::string fillTemplate(std::string_view templateText, const THelpProducer& producer,
                         const PageContext& context);

}  // namespace wrenhelp
