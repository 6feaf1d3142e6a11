#pragma once
// Everything the editor does that depends on a source's language goes
// through a LanguageHandler. The document calls it and declares it here;
// the handlers themselves, and which one a file gets, are the languages'.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document_types.h"

namespace zede::wren {

class Document;
class LanguageHandler;
class OpenDocuments;

// A window of the platform (an HWND under Win32) and a project-tree item.
using WindowHandle = void*;
using TreeItemHandle = void*;

enum LanguageId : int32_t {
  kLanguageAssembler = 1,
  kLanguageText = 2,
  kLanguageC = 3,
};

struct LanguageInfo {
  int32_t id;
  int32_t buildable;
  const char* name;
  const char* blockCommentOpen;   // nullptr when none
  const char* blockCommentClose;  // nullptr when none
  const char* lineComment;        // nullptr when none
  const char* extensions;         // ";"-separated, the first is the default
  const char* fileFilter;         // description LF pattern LF ...
  int32_t modulePage;             // options-dialog page resource, 0 for none
  const char* modulePageCaption;  // "Installed assemblers", ...
  // Key of the module table ("LangAsm", "LangC"; nullptr for none). The
  // tables, and reading and writing their .ini files, belong to the build
  // pipeline, which finds a language's table by this key.
  const char* moduleFile;
};

// Flags of a build's input file.
enum InputFileFlags : int32_t {
  kInputOpenInEditor = 1,  // take its text from the editor
  kInputUntitled = 2,      // never saved
  kInputNotFound = 4,      // could not be opened
};

struct InputFile {
  std::string name;  // relative to the source directory
  int32_t flags = 0;
};

constexpr size_t kMaxInputFiles = 127;
constexpr size_t kModuleNameMax = 15;

class LanguageHandler {
 public:
  explicit LanguageHandler(const LanguageInfo& info) : info_(&info) {}
  virtual ~LanguageHandler() = default;
  const LanguageInfo& info() const { return *info_; }

  // Slot 0: fills the document's colour runs for one line.
  virtual void scanLine(Document& document, int32_t line, int32_t position) = 0;
  // Slot 1: true when the key is this language's own; the value is kept.
  virtual bool acceptHeaderKey(const std::string& key, const std::string& value) = 0;
  // Slot 2: appends the language's own header lines, each ended by CR LF.
  virtual void writeHeaderKeys(std::string& header) = 0;
  // Slot 3: true when the line carries an attachment of this language,
  // created, updated or replaced through `attachment`.
  virtual bool classifyLine(Document& document, const TextCursor& line,
                            LineAttachment*& attachment) = 0;
  // Slot 4: the language's page of the Configure document dialog.
  virtual WindowHandle createSettingsPage(WindowHandle parent, WindowHandle unused) = 0;
  // Slot 5: the language's item under the document's project-tree item.
  virtual void showInTree(WindowHandle tree, TreeItemHandle item, bool update) = 0;
  // Slot 6: the files a build copies, those open in `documents` taken from
  // there; -1 when the language cannot be built.
  virtual int32_t collectInputFiles(Document& document, OpenDocuments& documents,
                                    std::vector<InputFile>& files, std::string& sourceDirectory) = 0;
  // Slot 7: 0 success (result: output path LF format id), > 0 errors
  // found, < 0 failure (result: the message).
  virtual int32_t build(Document& document, const std::string& mainSource,
                        std::string& result, const std::string& sourceDirectory) = 0;

  // The selected module of a buildable language ("" for the others).
  virtual std::string moduleName() const { return std::string(); }
  virtual void setModuleName(const std::string& name) {}

 private:
  const LanguageInfo* info_;
};

// Element name of a syntax class lives in document_types.h.

}  // namespace zede::wren
