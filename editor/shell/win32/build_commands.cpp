// F7 and F5: the build of the focused document, and Help > Index.
#include <windows.h>

#include <sys/stat.h>

#include <algorithm>

#include "build_dialog.h"
#include "help_viewer.h"
#include "open_documents.h"
#include "wren_app.h"

namespace zede::wren {
namespace {

// HTML Help's display-topic command.
constexpr UINT kDisplayTopic = 0;

// Attachment ids only grow: the markers a build made are those newer than
// every attachment that stood before it.
int32_t newestAttachmentId() {
  int32_t newest = 0;
  for (const Document* document : openDocuments().all())
    for (const LineAttachment& attachment : document->attachments()) newest = std::max(newest, attachment.id);
  return newest;
}

struct ErrorPlace {
  const Document* document = nullptr;
  int32_t id = 0;
};

// Where the caret goes after a build with errors, as choosing the error in
// the tree takes it: the built document's first error, else the first one
// the build reported.
ErrorPlace firstErrorSince(int32_t before, const Document& built) {
  ErrorPlace inBuilt, reported;
  int32_t builtLine = 0;
  for (const Document* document : openDocuments().all()) {
    for (const LineAttachment& attachment : document->attachments()) {
      if (attachment.kind != kAttachErrors || attachment.id <= before) continue;
      if (document == &built && (!inBuilt.document || attachment.line < builtLine)) {
        inBuilt = {document, attachment.id};
        builtLine = attachment.line;
      }
      if (!reported.document || attachment.id < reported.id) reported = {document, attachment.id};
    }
  }
  return inBuilt.document ? inBuilt : reported;
}

bool fileExists(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

void buildFocusedDocument(bool download) {
  WrenApp& state = app();
  Document* document = state.focusedDocument;
  if (!document) return;
  const EditorSettings& settings = editorOptions();
  BuildRequest request;
  request.document = document;
  request.download = download;
  request.autoOutput = settings.autoOutput;
  request.script = state.scripts.current();
  request.wrenPath = settings.wrenPath;
  request.workPath = settings.workPath;
  BuildEditor editor{state.instance, state.frame, state.plugins, openDocuments(), state.moduleBuild,
                     [](Document& touched) { showDocument(touched); }};
  int32_t before = newestAttachmentId();
  if (buildDocument(request, editor) == BuildOutcome::Failure)
    if (const ErrorPlace first = firstErrorSince(before, *document); first.document)
      goToAttachment(first.document->documentNumber(), first.id);
}

void openHelpIndex() {
  WrenApp& state = app();
  std::string file = editorOptions().wrenPath + "\\wren.chm";
  HtmlHelpProc htmlHelp = loadHelpViewer();
  if (!htmlHelp) {
    MessageBoxA(state.frame,
                ("The help cannot be shown: HTML Help is not installed on this system.\n"
                 "The help is the file " + file + ", which any viewer of .chm files opens.")
                    .c_str(),
                "Error", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  if (!fileExists(file)) {
    MessageBoxA(state.frame, ("The help file " + file + " was not found.").c_str(), "Error",
                MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  std::string topic = file + ">test";
  if (!htmlHelp(state.frame, topic.c_str(), kDisplayTopic, 0))
    MessageBoxA(state.frame, ("The help file " + file + " could not be opened.").c_str(), "Error",
                MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace zede::wren
