/*
 * Keeps the list in order by shifting its entries in place.
 */
#include "recent_files.h"

#include <cstdio>

namespace zede::wren {

bool addRecentFile(RecentFiles& files, const std::string& name) {
  if (files[0] == name) return false;
  size_t found = files.size() - 1;  // not listed: the last entry goes
  for (size_t k = 1; k < files.size(); ++k)
    if (files[k] == name) {
      found = k;
      break;
    }
  // Runs from the back, so each entry is copied on before it is overwritten: a, b, c, d with c
  // added becomes c, a, b, d.
  for (size_t k = found; k > 0; --k) files[k] = files[k - 1];
  files[0] = name;
  return true;
}

std::string recentMenuText(int n, const std::string& name) {
  char number[16];
  std::snprintf(number, sizeof number, "&%d ", n);
  return number + name;
}

}  // namespace zede::wren
