#pragma once
// Pictures of the Images lines read from their files: bitmaps and enhanced
// metafiles.
#include "platform_hooks.h"

namespace zede::wren {

class FilePictureLoader : public PictureLoader {
 public:
  PictureHandle load(const std::string& path, int pictureKind) override;
  void release(PictureHandle picture, int pictureKind) override;
};

}  // namespace zede::wren
