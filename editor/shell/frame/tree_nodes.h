#pragma once
// The project tree's nodes: what each shows and what choosing it does. The
// tree control itself belongs to the frame; these are its rules.
#include <cstdint>
#include <string>

namespace zede::wren {

// Images of the tree's image list.
enum TreeImage : int {
  kImageCategory = 0,
  kImageDocument = 1,  // also Insert items
  kImageErrors = 2,
  kImageProcessor = 3,
  kImageReference = 4,
  kImagePicture = 5,
};

constexpr char kBuildInfoText[] = "Build Info";
constexpr int32_t kBuildInfoId = -1;
constexpr int32_t kVersionEntryId = -1;
constexpr int32_t kLanguageEntryId = -2;

// Whether attachments of the kind appear in the tree (titles never do).
bool shownInTree(int32_t kind);
// The image of an item of the kind, and of its category node.
int itemImage(int32_t kind);

std::string versionEntryText(const std::string& version);
std::string languageEntryText(const std::string& language);

// Depth 0 is a document node, 1 a category or Build Info, 2 an item or a
// build entry.
enum class TreeAction {
  FocusDocument,      // focus its window, select its first child
  Nothing,            // a category
  GoToAttachment,     // an item with an id of 0 or more
  ConfigureDocument,  // a build entry
};
TreeAction selectionAction(int depth, int32_t identifier);

}  // namespace zede::wren
