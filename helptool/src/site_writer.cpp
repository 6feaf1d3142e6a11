/*
 * Writes the index page, then walks the tree depth first and writes a page for the nodes that have
 * a producer. Links, anchors and file names come from the same SiteNames, which keeps them in
 * agreement. The first failure ends the run: it is stored in the shared result, and the false
 * return passes up through the recursion. Files written before it stay on disk and in the list.
 */
#include "site_writer.h"

#include <filesystem>
#include <system_error>

#include "file_paths.h"
#include "help_producer.h"
#include "html_text.h"
#include "site_names.h"

namespace wrenhelp {
namespace {

const char* const kIndexStyle =
    "body{font-family:Verdana,Arial,sans-serif;margin:2em;color:#222}"
    "h1{border-bottom:2px solid #246;color:#246}"
    "ul.tree,ul.tree ul{list-style:none;padding-left:1.4em}"
    "li{margin:.2em 0}a{color:#246}"
    ".group{font-weight:bold}"
    "footer{margin-top:2em;font-size:small;color:#666}";

// Holds a reference to the tree, and the names are keyed by node address, so the tree must outlive
// the writer and keep its nodes while it runs.
class SiteWriter {
 public:
  SiteWriter(const HelpTree& tree, std::string directory)
      : tree_(tree), names_(tree), directory_(std::move(directory)) {}

  SiteResult run() {
    std::error_code failed;
    // An existing directory is no error, hence the test of the error code and not of the returned
    // bool.
    std::filesystem::create_directories(std::filesystem::u8path(hostName(directory_)), failed);
    if (failed) return failure("Cannot create the directory " + directory_ + ": " + failed.message());
    if (!write("index.html", indexPage())) return result_;
    for (const auto& node : tree_.TopLevel()) {
      if (!writePages(*node)) return result_;
    }
    result_.ok = true;
    return result_;
  }

 private:
  SiteResult failure(std::string error) {
    result_.ok = false;
    result_.error = std::move(error);
    return result_;
  }

  bool write(const std::string& name, const std::string& text) {
    std::string error;
    if (!writeWholeFile(joinPath(directory_, name), text, error)) {
      failure(error);
      return false;
    }
    // Recorded after the write succeeded, so a failed file is not listed.
    result_.written.push_back(name);
    return true;
  }

  std::string mainTitle() const { return tree_.RootProducer ? tree_.RootProducer->Title : std::string(); }

  bool writePages(const HelpNode& node) {
    // Group nodes such as "Modules" have no producer and get no page, but their children are still
    // visited.
    if (node.Data) {
      const std::string& stem = names_.stemOf(node);
      PageContext context;
      context.mainTitle = mainTitle();
      // Lands on this node's own entry in the index, whose li id is the same stem.
      context.mainPageLink = "<a href=\"index.html#" + stem + "\">Link to " + context.mainTitle + "</a>";
      context.escapeCode = true;
      Page page = node.Data->Content(context);
      if (!page.ok) {
        failure(page.error);
        return false;
      }
      if (!write(stem + ".html", page.text)) return false;
    }
    for (const auto& child : node.Children) {
      if (!writePages(*child)) return false;
    }
    return true;
  }

  void indexEntry(const HelpNode& node, std::string& html) const {
    const std::string& stem = names_.stemOf(node);
    html += "<li id=\"" + stem + "\">";
    if (node.Data) {
      html += "<a href=\"" + stem + ".html\">" + escapeHtml(node.Text) + "</a>";
    } else {
      html += "<span class=\"group\">" + escapeHtml(node.Text) + "</span>";
    }
    if (!node.Children.empty()) {
      html += "\n<ul>\n";
      for (const auto& child : node.Children) indexEntry(*child, html);
      html += "</ul>\n";
    }
    html += "</li>\n";
  }

  std::string indexPage() const {
    std::string title = mainTitle();
    // A title may hold markup, which the title element would show literally, so it is reduced to
    // plain text and then escaped, since decoding can bring back characters such as &.
    std::string plainTitle = escapeHtml(readableText(title));
    while (!plainTitle.empty() && plainTitle.back() == '\n') plainTitle.pop_back();
    if (plainTitle.empty()) plainTitle = "Documentation";
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"windows-1252\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<title>" + plainTitle + "</title>\n<style>" + kIndexStyle + "</style>\n</head>\n<body>\n"
        "<header><h1>" + (title.empty() ? plainTitle : title) + "</h1></header>\n<main>\n";
    if (tree_.RootProducer && !tree_.RootProducer->Description.Empty()) html += "<p>" + tree_.RootProducer->Description.HTML() + "</p>\n";
    html += "<ul class=\"tree\">\n";
    for (const auto& node : tree_.TopLevel()) indexEntry(*node, html);
    html += "</ul>\n</main>\n<footer>" + footerText() + "</footer>\n</body>\n</html>\n";
    return html;
  }

  const HelpTree& tree_;
  SiteNames names_;
  std::string directory_;
  SiteResult result_;
};

}  // namespace

SiteResult writeSite(const HelpTree& tree, const std::string& directory) {
  return SiteWriter(tree, directory).run();
}

}  // namespace wrenhelp
