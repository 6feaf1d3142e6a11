#pragma once
// Which handler a file gets: each language's LangIdent, tied to its
// LanguageInfo, claims paths by extension and makes handlers.
#include <memory>
#include <string>

#include "language_handler.h"

namespace zede::wren {

class LangIdent {
 public:
  explicit LangIdent(const LanguageInfo& info) : info_(&info) {}
  virtual ~LangIdent() = default;
  virtual std::unique_ptr<LanguageHandler> createHandler() const = 0;
  bool matches(const std::string& path) const;
  const LanguageInfo& info() const { return *info_; }

 private:
  const LanguageInfo* info_;
};

}  // namespace zede::wren
