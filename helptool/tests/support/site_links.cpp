/*
 * Takes a directory, lists the .html files directly in it, then reads each page, cuts out its href
 * values by plain text search and tests the local ones against the disk. Findings collect as lines
 * in the returned SiteCheck, so one run can report many problems. Only a missing index.html ends
 * the run early.
 */
#include "site_links.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace wrenhelp::test {
namespace fs = std::filesystem;
namespace {

// A file that cannot be opened reads as an empty string, which then shows no attributes.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool isExternal(const std::string& link) {
  return link.find("://") != std::string::npos || link.rfind("mailto:", 0) == 0;
}

}  // namespace

std::vector<std::string> attributeValues(const std::string& html, const std::string& attribute) {
  std::vector<std::string> values;
  // The leading blank keeps a longer name from matching: for id, data-id="x" is passed over. Only
  // values in double quotes are found.
  std::string key = " " + attribute + "=\"";
  for (std::size_t at = html.find(key); at != std::string::npos; at = html.find(key, at + 1)) {
    std::size_t start = at + key.size();
    std::size_t end = html.find('"', start);
    if (end == std::string::npos) break;
    values.push_back(html.substr(start, end - start));
  }
  return values;
}

SiteCheck checkSite(const std::string& directory) {
  SiteCheck check;
  for (const auto& entry : fs::directory_iterator(directory)) {
    if (entry.is_regular_file() && entry.path().extension() == ".html") {
      check.pages.push_back(entry.path().filename().string());
    }
  }
  std::sort(check.pages.begin(), check.pages.end());
  if (std::find(check.pages.begin(), check.pages.end(), "index.html") == check.pages.end()) {
    check.problems.push_back("index.html: missing");
    return check;
  }

  std::set<std::string> linkedFromIndex;
  for (const std::string& page : check.pages) {
    std::string html = readFile(fs::path(directory) / page);
    for (const std::string& link : attributeValues(html, "href")) {
      ++check.links;
      if (isExternal(link)) continue;
      // The link a.html#top splits into a.html and top. A bare #top leaves the file empty, which
      // stands for the page itself.
      std::string file = link.substr(0, link.find('#'));
      std::string anchor = link.find('#') == std::string::npos ? "" : link.substr(link.find('#') + 1);
      if (file.empty()) file = page;
      fs::path target = fs::path(directory) / file;
      if (!fs::is_regular_file(target)) {
        check.problems.push_back(page + ": " + link + " leads to no file");
        continue;
      }
      if (page == "index.html") linkedFromIndex.insert(file);
      if (!anchor.empty()) {
        std::vector<std::string> ids = attributeValues(readFile(target), "id");
        if (std::find(ids.begin(), ids.end(), anchor) == ids.end()) {
          check.problems.push_back(page + ": " + link + " names no id of " + file);
        }
      }
    }
    // The closing quote is left out of the search so that index.html#top counts as a link back
    // too.
    if (page != "index.html" && html.find("href=\"index.html") == std::string::npos) {
      check.problems.push_back(page + ": no link back to index.html");
    }
  }
  for (const std::string& page : check.pages) {
    if (page != "index.html" && !linkedFromIndex.count(page)) {
      check.problems.push_back("index.html: no link to " + page);
    }
  }
  return check;
}

}  // namespace wrenhelp::test
