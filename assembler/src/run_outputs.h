#pragma once
// The files a run writes besides the console, and whether writing one of
// them has failed: after the first failure nothing more is written, so a
// run never goes on filling the other files as if all were well.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "host_files.h"

namespace tarn {

enum class Output { Object, Listing, SymbolFile, CrossReference, ErrorFile };

// A file could not be written completely: the run ends, naming it.
struct OutputWriteFailed {
  std::string fileName;
};

class RunOutputs {
 public:
  explicit RunOutputs(FileSystem& files) : fileSystem_(files) {}

  // Creates the file; false when it cannot be.
  bool create(Output which, const std::string& name) { return file(which).open(fileSystem_, name); }
  bool isOpen(Output which) const { return file(which).isOpen(); }
  const std::string& name(Output which) const { return file(which).name(); }
  // Writes to an open file; throws OutputWriteFailed when the write
  // fails. Nothing is written to a closed file, nor to any file after a
  // failure.
  void write(Output which, std::string_view text);
  // Closes the file; false when its writes or the closing failed, which
  // counts as a failed write.
  bool close(Output which);
  // Closes every open file; gives the name of the first that fails where
  // no failure was known before.
  std::optional<std::string> closeAll();
  bool writeFailed() const { return writeFailed_; }
  // The object was cut short by a failed write of its own.
  bool objectFailed() const { return file(Output::Object).failed(); }

 private:
  OutputFile& file(Output which) { return outputs_[static_cast<std::size_t>(which)]; }
  const OutputFile& file(Output which) const { return outputs_[static_cast<std::size_t>(which)]; }

  FileSystem& fileSystem_;
  std::array<OutputFile, 5> outputs_;
  bool writeFailed_ = false;
};

}  // namespace tarn
