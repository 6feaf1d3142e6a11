#include "source_stack.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "line_buffer.h"

namespace tarn {
namespace {

constexpr std::size_t kBlockSize = 16 * 1024;

// A source is kept whole up to this size; a larger one is read in blocks,
// in each pass, as any other file.
constexpr std::size_t kMaxKeptSource = std::size_t{256} << 20;

// The whole file in one piece, or false (nothing read) where it is larger
// than a source kept whole may be or memory runs short: the size the file
// tells is only a first guess at the room needed.
bool readAllOf(InputFile& file, ReadBuffer& bytes) {
  const std::optional<uint64_t> told = file.toldSize();
  if (told && *told > kMaxKeptSource) return false;
  std::size_t size = 0, room = told ? static_cast<std::size_t>(*told) + 1 : kBlockSize;
  try {
    for (;;) {
      if (room > kMaxKeptSource + 1) break;
      bytes.resize(room);
      size += file.read(bytes.data() + size, room - size);
      if (size < room) {
        bytes.resize(size);
        return true;
      }
      room *= 2;
    }
  } catch (const std::bad_alloc&) {
  }
  bytes.clear();
  file.rewind();
  return false;
}

}  // namespace

bool SourceFrame::refill() {
  if (keptWhole) {
    // Everything was read at the first refill.
    if (readWhole) return false;
    readWhole = true;
    if (readAllOf(*file, buffer)) {
      bufferPos = 0;
      bufferEnd = buffer.size();
      return bufferEnd != 0;
    }
    keptWhole = false;
  }
  if (buffer.size() != kBlockSize) buffer.resize(kBlockSize);
  blockStart += bufferEnd;
  bufferPos = 0;
  bufferEnd = file->read(buffer.data(), buffer.size());
  return bufferEnd != 0;
}

void SourceFrame::rewind() {
  atEnd = false;
  lineCount = 0;
  bufferPos = 0;
  if (keptWhole) return;
  file->rewind();
  bufferEnd = 0;
  blockStart = 0;
}

std::string_view readSourceLine(SourceFrame& frame) {
  frame.lastLineWhole = false;
  if (!frame.file || frame.atEnd) {
    frame.atEnd = true;
    return {};
  }
  // The common line lies whole in the block: hand out a view of it.
  if (frame.bufferPos < frame.bufferEnd) {
    const char* start = frame.buffer.data() + frame.bufferPos;
    const std::size_t take = std::min(frame.bufferEnd - frame.bufferPos, kMaxLineLength);
    if (const void* end = std::memchr(start, '\n', take)) {
      const std::size_t length = static_cast<std::size_t>(static_cast<const char*>(end) - start);
      frame.bufferPos += length + 1;
      frame.lastLineWhole = true;
      return {start, length};
    }
  }
  // A line across two blocks, or a long one, is gathered piece by piece.
  std::string& text = frame.spill;
  text.clear();
  for (;;) {
    if (frame.bufferPos == frame.bufferEnd && !frame.refill()) {
      frame.atEnd = true;
      break;
    }
    const char* start = frame.buffer.data() + frame.bufferPos;
    const std::size_t take = std::min(frame.bufferEnd - frame.bufferPos, kMaxLineLength - text.size());
    if (const void* end = std::memchr(start, '\n', take)) {
      const std::size_t length = static_cast<std::size_t>(static_cast<const char*>(end) - start);
      text.append(start, length);
      frame.bufferPos += length + 1;
      break;
    }
    text.append(start, take);
    frame.bufferPos += take;
    if (text.size() == kMaxLineLength) {
      // A line of exactly the maximum length keeps its own line end, LF or
      // CR LF (the CR is not part of the line's text).
      if (frame.bufferPos == frame.bufferEnd && !frame.refill()) frame.atEnd = true;
      else if (frame.buffer[frame.bufferPos] == '\r' && ++frame.bufferPos == frame.bufferEnd && !frame.refill())
        frame.atEnd = true;
      if (!frame.atEnd && frame.buffer[frame.bufferPos] == '\n') ++frame.bufferPos;
      break;
    }
  }
  return text;
}

void SourceStack::push(std::unique_ptr<SourceFrame> frame) {
  std::size_t index = 0;
  while (index < pathsOpened_.size() && pathsOpened_[index] != frame->path) ++index;
  if (index == pathsOpened_.size()) pathsOpened_.push_back(frame->path);
  frame->fileIndex = index;
  frames_.push_back(std::move(frame));
}

}  // namespace tarn
