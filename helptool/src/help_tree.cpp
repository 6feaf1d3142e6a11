/*
 * Builds the tree by inserting nodes among a parent's children and keeps the producers alive
 * beside it. Nodes and producers are held by unique_ptr, so the raw pointers handed out stay valid
 * while the vectors grow, for as long as the tree exists.
 */
#include "help_tree.h"

#include "help_producer.h"

namespace wrenhelp {

HelpNode* HelpTree::insert(HelpNode* parent, std::size_t at, std::string text, THelpProducer* data) {
  // Top-level nodes are stored under the hidden top_, yet their Parent stays null, so a walk
  // upwards ends before top_.
  HelpNode* owner = parent ? parent : &top_;
  auto node = std::make_unique<HelpNode>();
  node->Text = std::move(text);
  node->Data = data;
  node->Parent = parent;
  // Taken before the move, which leaves `node` empty.
  HelpNode* added = node.get();
  owner->Children.insert(owner->Children.begin() + static_cast<std::ptrdiff_t>(at), std::move(node));
  return added;
}

HelpNode* HelpTree::AddFirst(HelpNode* parent, std::string text, THelpProducer* data) {
  return insert(parent, 0, std::move(text), data);
}

HelpNode* HelpTree::Add(HelpNode* parent, std::string text, THelpProducer* data) {
  HelpNode* owner = parent ? parent : &top_;
  return insert(parent, owner->Children.size(), std::move(text), data);
}

THelpProducer* HelpTree::Own(std::unique_ptr<THelpProducer> producer) {
  producers_.push_back(std::move(producer));
  return producers_.back().get();
}

PageContext windowPageContext(const HelpTree& tree) {
  PageContext context;
  if (tree.RootProducer) context.mainTitle = tree.RootProducer->Title;
  context.mainPageLink = "Link to " + context.mainTitle;
  return context;
}

}  // namespace wrenhelp
