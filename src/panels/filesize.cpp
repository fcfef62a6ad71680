#include "panels/filesize.h"

#include <sys/types.h>

namespace tulm {

std::int64_t filesize(std::FILE* f) {
  if (!f) return -1;
  const off_t pos = ftello(f);
  if (pos < 0 || fseeko(f, 0, SEEK_END) != 0) return -1;
  const off_t end = ftello(f);
  fseeko(f, pos, SEEK_SET);
  return end;
}

}  // namespace tulm
