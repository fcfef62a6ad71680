// The length of an open C file stream.
#pragma once

#include <cstdint>
#include <cstdio>

namespace tulm {

// The stream's length in bytes (64-bit), its position left where it was; -1 when it cannot be sought.
std::int64_t filesize(std::FILE* f);

}  // namespace tulm
