#pragma once

namespace zede::converters {

// String 2 of every converter.
inline constexpr char kConverterCopyright[] = "Copyright (C) Keldane. All rights reserved.";

}  // namespace zede::converters
