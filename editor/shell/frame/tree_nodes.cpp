/*
 * Fixed rules that turn an attachment kind, or a node's depth and identifier, into what the tree
 * shows and does.
 */
#include "tree_nodes.h"

#include "document_types.h"

namespace zede::wren {

bool shownInTree(int32_t kind) {
  // A range test: it depends on the numeric order of the kinds, so a kind numbered between the two
  // ends is shown too.
  return kind >= kAttachInsert && kind <= kAttachImages && kind != kAttachTitle;
}

int itemImage(int32_t kind) {
  switch (kind) {
    case kAttachInsert: return kImageDocument;
    case kAttachReference: return kImageReference;
    case kAttachProcessor: return kImageProcessor;
    case kAttachErrors: return kImageErrors;
    case kAttachImages: return kImagePicture;
    default: return kImageCategory;
  }
}

std::string versionEntryText(const std::string& version) { return "Version: " + version; }
std::string languageEntryText(const std::string& language) { return "Language: " + language; }

TreeAction selectionAction(int depth, int32_t identifier) {
  if (depth <= 0) return TreeAction::FocusDocument;
  if (depth == 1) return TreeAction::Nothing;
  // The build entries carry -1 and -2, so the sign alone tells them from attachments.
  return identifier >= 0 ? TreeAction::GoToAttachment : TreeAction::ConfigureDocument;
}

}  // namespace zede::wren
