// F7 and F5: the build of the focused document, and Help > Index.
#include <windows.h>

#include <sys/stat.h>

#include <algorithm>

#include "build_dialog.h"
#include "help_viewer.h"
#include "wren_frame.h"

namespace zede::wren {
namespace {

// HTML Help's display-topic command.
constexpr UINT kDisplayTopic = 0;

// Attachment ids only grow: the markers a build made are those newer than
// every attachment that stood before it.
int32_t newestAttachmentId(const OpenDocuments& documents) {
  int32_t newest = 0;
  for (const Document* document : documents.all())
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
ErrorPlace firstErrorSince(const OpenDocuments& documents, int32_t before, const Document& built) {
  ErrorPlace inBuilt, reported;
  int32_t builtLine = 0;
  for (const Document* document : documents.all()) {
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

// A directory of that name does not count as a file.
bool fileExists(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

void buildFocusedDocument(Editor& editor, FrameDocuments& documents, const FrameHandles& handles,
                          bool download) {
  Document* document = documents.focusedDocument();
  if (!document) return;
  const EditorSettings& settings = editor.settings;
  BuildRequest request;
  request.document = document;
  request.download = download;
  request.autoOutput = settings.autoOutput;
  request.script = editor.scripts.current();
  request.wrenPath = settings.wrenPath;
  request.workPath = settings.workPath;
  BuildEditor build{handles.instance, handles.frame, editor.plugins, editor.documents, editor.moduleBuild,
                    [&documents](Document& touched) { documents.showDocument(touched); }};
  int32_t before = newestAttachmentId(editor.documents);
  if (buildDocument(request, build) == BuildOutcome::Failure)
    if (const ErrorPlace first = firstErrorSince(editor.documents, before, *document); first.document)
      documents.tree().goToAttachment(first.document->documentNumber(), first.id);
}

void openHelpIndex(HWND frame, const std::string& wrenPath) {
  std::string file = wrenPath + "\\wren.chm";
  HtmlHelpProc htmlHelp = loadHelpViewer();
  if (!htmlHelp) {
    MessageBoxA(frame,
                ("The help cannot be shown: HTML Help is not installed on this system.\n"
                 "The help is the file " + file + ", which any viewer of .chm files opens.")
                    .c_str(),
                "Error", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  if (!fileExists(file)) {
    MessageBoxA(frame, ("The help file " + file + " was not found.").c_str(), "Error",
                MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  std::string topic = file + ">test";
  if (!htmlHelp(frame, topic.c_str(), kDisplayTopic, 0))
    MessageBoxA(frame, ("The help file " + file + " could not be opened.").c_str(), "Error",
                MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace zede::wren
