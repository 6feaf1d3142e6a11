/*
 * Reads a picture with the call that fits its kind and frees it with the matching one, so release
 * must be given the same kind as load was.
 */
#include "picture_loader_win32.h"

#include <windows.h>

namespace zede::wren {

// The caller owns the result and hands it to release. It is null when the file cannot be read or
// the kind is neither of the two.
PictureHandle FilePictureLoader::load(const std::string& path, int pictureKind) {
  if (pictureKind == kPictureBitmap)
    return LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION);
  if (pictureKind == kPictureMetafile) return GetEnhMetaFileA(path.c_str());
  return nullptr;
}

void FilePictureLoader::release(PictureHandle picture, int pictureKind) {
  if (!picture) return;
  if (pictureKind == kPictureBitmap) DeleteObject(static_cast<HBITMAP>(picture));
  if (pictureKind == kPictureMetafile) DeleteEnhMetaFile(static_cast<HENHMETAFILE>(picture));
}

}  // namespace zede::wren
