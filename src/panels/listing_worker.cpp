// The worker pool of the panels' file-system calls.
#include "panels/listing_worker.h"

namespace tulm {

QThreadPool& listingPool() {
  static QThreadPool* pool = [] {
    auto* p = new QThreadPool;  // lives to the end of the process: a hung call may still hold one of its threads
    p->setMaxThreadCount(16);
    p->setObjectName("panel listing");
    return p;
  }();
  return *pool;
}

bool finishListingWork(int ms) { return listingPool().waitForDone(ms); }

}  // namespace tulm
