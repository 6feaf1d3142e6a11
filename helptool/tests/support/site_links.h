#pragma once
// Checks a written site: every href of every page leads to a file of the
// site (and to an id in it when it names an anchor), and the index links
// every other page.
#include <string>
#include <vector>

namespace wrenhelp::test {

struct SiteCheck {
  std::vector<std::string> pages;     // file names of the .html files, sorted
  std::vector<std::string> problems;  // one line each: "page: what is wrong"
  int links = 0;                      // hrefs followed
};

SiteCheck checkSite(const std::string& directory);

// The values of one attribute (href, id...) in a page, in order.
std::vector<std::string> attributeValues(const std::string& html, const std::string& attribute);

}  // namespace wrenhelp::test
