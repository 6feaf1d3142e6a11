#pragma once
// The input files of a build: the main file and every file it includes,
// found in the main file's directory, each listed once, nested inclusions
// followed. Each language says which lines include what.
#include <string>
#include <vector>

#include "language_handler.h"
#include "source_scan.h"

namespace zede::wren {

// The file a line includes, or "" when it includes none.
using IncludeReader = std::string (*)(LineView line);

int32_t collectInputFiles(Document& document, OpenDocuments& documents, std::vector<InputFile>& files,
                          std::string& sourceDirectory, IncludeReader includeOf);

}  // namespace zede::wren
