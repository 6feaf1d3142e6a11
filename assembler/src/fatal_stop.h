#pragma once

namespace tarn {

// Ends the run with a fatal message.
struct FatalStop {
  int code;
};

}  // namespace tarn
