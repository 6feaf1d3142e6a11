// check_site_links DIR [MIN_PAGES]: fails when a link of the site in DIR is
// broken, when the index misses a page or a page misses its way back, or
// when the site has fewer pages than expected.
#include <cstdlib>
#include <iostream>

#include "site_links.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: check_site_links DIR [MIN_PAGES]\n";
    return 2;
  }
  wrenhelp::test::SiteCheck check = wrenhelp::test::checkSite(argv[1]);
  std::size_t minimum = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1;
  for (const std::string& problem : check.problems) std::cerr << problem << "\n";
  std::cout << check.pages.size() << " pages, " << check.links << " links, " << check.problems.size()
            << " problems\n";
  if (check.pages.size() < minimum) {
    std::cerr << "expected at least " << minimum << " pages\n";
    return 1;
  }
  return check.problems.empty() ? 0 : 1;
}
