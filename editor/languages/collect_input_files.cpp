/*
 * Finds a build's input files by using the result list as its own work queue: collectInputFiles
 * walks it from the main file on, while addInclude appends each newly found name at the end, until
 * the walk catches up. A file open in the editor is read from its document, so unsaved edits
 * count; others are read from disk.
 */
#include "collect_input_files.h"

#include <cstdio>
#include <cstring>

#include "document.h"
#include "whole_file.h"
#include "open_documents.h"
#include "path_text.h"

namespace zede::wren {
namespace {

// Also what ends circular inclusion: a file that includes itself, or "DEFS.ASM" after "defs.asm",
// is not queued again.
bool listed(const std::vector<InputFile>& files, const std::string& name) {
  for (const InputFile& file : files)
    if (equalsNoCase(file.name, name)) return true;
  return false;
}

void addInclude(LineView line, std::vector<InputFile>& files, IncludeReader includeOf) {
  std::string name = includeOf(line);
  // Once the list is full, further names are dropped without a message.
  if (!name.empty() && !listed(files, name) && files.size() < kMaxInputFiles)
    files.push_back(InputFile{name, 0});
}

void addIncludes(const char* text, size_t length, std::vector<InputFile>& files,
                 IncludeReader includeOf) {
  size_t start = 0;
  while (start < length) {
    const char* lf = static_cast<const char*>(std::memchr(text + start, '\n', length - start));
    // A last line without LF runs to the end of the text; start then becomes length + 1 and ends
    // the loop.
    size_t end = lf ? static_cast<size_t>(lf - text) : length;
    addInclude(LineView{text + start, end - start}, files, includeOf);
    start = end + 1;
  }
}

// An open document's lines, each without its LF or the end mark.
void addIncludes(const Document& document, std::vector<InputFile>& files,
                 IncludeReader includeOf) {
  int32_t start = 0;
  for (int32_t i = 0; i < document.lineCount(); ++i) {
    size_t length = document.line(i).length;
    addInclude(LineView{document.textAt(start), length - 1}, files, includeOf);
    start += static_cast<int32_t>(length);
  }
}

}  // namespace

int32_t collectInputFiles(Document& document, OpenDocuments& documents, std::vector<InputFile>& files,
                          std::string& sourceDirectory, IncludeReader includeOf) {
  files.clear();
  // Without a directory there is nowhere to look for includes, so they are not followed.
  if (document.isUntitled()) {
    sourceDirectory.clear();
    files.push_back(InputFile{document.name(), kInputOpenInEditor | kInputUntitled});
    return 1;
  }
  sourceDirectory = directoryOf(document.name());
  files.push_back(InputFile{fileNameOf(document.name()), 0});
  // The list grows inside the loop, so its size is read anew on each pass and entries are reached
  // by index; a reference could dangle after push_back.
  for (size_t i = 0; i < files.size(); ++i) {
    files[i].flags = 0;
    std::string path = joinPath(sourceDirectory, files[i].name);
    Document* open = i == 0 ? &document : documents.find(path);
    if (open) {
      files[i].flags |= kInputOpenInEditor;
      // On the documents' own thread: this runs on the build's.
      documents.change([open] { open->removeErrorMarkers(); });
      addIncludes(*open, files, includeOf);
      continue;
    }
    std::string bytes;
    std::string unreadable;
    if (!files::readWholeFile(path, bytes, unreadable)) {
      // The file stays in the list, flagged, and is counted in the result.
      files[i].flags |= kInputNotFound;
      continue;
    }
    addIncludes(bytes.data(), bytes.size(), files, includeOf);
  }
  return static_cast<int32_t>(files.size());
}

}  // namespace zede::wren
