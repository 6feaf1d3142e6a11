/*
 * Opens sources onto a stack of frames and reads lines from the newest one. openMain must succeed
 * before readLine, which needs a frame on the stack. An included file read to its end stays on top
 * until closeEndedInclude removes it.
 */
#include "source_reading.h"

#include <memory>

namespace tarn {

bool SourceReading::openMain(const std::string& name) {
  auto main = std::make_unique<SourceFrame>();
  main->path = name;
  search_.noteFile(name);
  main->file = files_.openInput(name);
  main->keptWhole = true;
  if (!main->file) return false;
  sources_.push(std::move(main));
  return true;
}

bool SourceReading::openInclude(const std::string& name, const SourceFrame::Levels& openedAt) {
  auto frame = std::make_unique<SourceFrame>();
  frame->file = search_.include(name, frame->path);
  if (!frame->file) return false;
  frame->openedAt = openedAt;
  sources_.push(std::move(frame));
  return true;
}

std::optional<SourceFrame::Levels> SourceReading::closeEndedInclude() {
  if (!sources_.includeOpen() || !sources_.newest().atEnd) return std::nullopt;
  // Copied out first, because pop() destroys the frame that holds them.
  const SourceFrame::Levels openedAt = sources_.newest().openedAt;
  sources_.pop();
  return openedAt;
}

SourceReading::LineRead SourceReading::readLine(LineBuffer& line) {
  SourceFrame& frame = sources_.newest();
  const std::string_view raw = readSourceLine(frame);
  line.setSourceLine(raw);
  ++frame.lineCount;
  // The frame is null for a line gathered in spill or read at the end.
  return {frame.lastLineWhole ? &frame : nullptr, raw.size() + 1};
}

}  // namespace tarn
