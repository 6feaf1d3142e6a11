#pragma once
// For tests: the notices a download would have shown, in order.
#include <vector>

#include "user_notice.h"

namespace zede::downloaders {

class RecordedNotices : public NoticeSink {
 public:
  void show(const Notice& notice) override { shown.push_back(notice); }
  std::vector<Notice> shown;
};

}  // namespace zede::downloaders
