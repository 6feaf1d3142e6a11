#include "message_texts.h"

namespace tarn {
namespace {

const char kMessageFile[] = "tarner.txt";

}  // namespace

std::string MessageTexts::text(int code) {
  if (!table_.loaded()) {
    table_.markLoaded();
    std::string name = kMessageFile;
    const std::string keepLast = search_.lastFileName();
    const std::unique_ptr<InputFile> f = search_.auxiliary(name, true);
    search_.noteFile(keepLast);  // the message file is no input of the source
    table_.load(f.get());
  }
  return table_.text(code);
}

}  // namespace tarn
