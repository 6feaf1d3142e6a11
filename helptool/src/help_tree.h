#pragma once
// The documentation tree: what the window's tree view shows. Nodes that
// document something carry their producer; grouping nodes carry none.
#include <memory>
#include <string>
#include <vector>

namespace wrenhelp {

class THelpProducer;
struct PageContext;

struct HelpNode {
  std::string Text;
  THelpProducer* Data = nullptr;
  HelpNode* Parent = nullptr;  // null for a top-level node
  std::vector<std::unique_ptr<HelpNode>> Children;
};

class HelpTree {
 public:
  // `parent` null means the top level.
  HelpNode* AddFirst(HelpNode* parent, std::string text, THelpProducer* data = nullptr);
  HelpNode* Add(HelpNode* parent, std::string text, THelpProducer* data = nullptr);

  const std::vector<std::unique_ptr<HelpNode>>& TopLevel() const { return top_.Children; }
  // The producer documenting the whole documentation, once a title was met.
  THelpProducer* RootProducer = nullptr;

  // The tree owns every producer its nodes carry.
  THelpProducer* Own(std::unique_ptr<THelpProducer> producer);

 private:
  HelpNode* insert(HelpNode* parent, std::size_t at, std::string text, THelpProducer* data);

  HelpNode top_;
  std::vector<std::unique_ptr<THelpProducer>> producers_;
};

// The surroundings of a page shown or saved by the window: the main title,
// and "Link to " followed by it as plain text.
PageContext windowPageContext(const HelpTree& tree);

}  // namespace wrenhelp
