// Thumbnail decoding off the user-interface thread.
#include "image/thumbnail_loader.h"

#include <QThread>
#include <algorithm>
#include <atomic>
#include <mutex>

namespace tulm::image {

struct ThumbnailLoader::Batch {
  std::atomic<bool> cancelled{false};
  std::mutex mutex;
  std::map<int, QImage> done;  // decoded, not yet handed out
  int next = 0;                // the index handed out next
  int count = 0;
};

ThumbnailLoader::ThumbnailLoader(Decoder decoder, QObject* parent) : QObject(parent), decoder_(std::move(decoder)) {
  // A few decoders at once: each thumbnail is mostly one file read and one shrunk decode.
  pool_.setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 1, 4));
}

ThumbnailLoader::~ThumbnailLoader() {
  for (auto& [id, batch] : batches_) batch->cancelled = true;
  pool_.clear();
  pool_.waitForDone();
}

int ThumbnailLoader::start(const QStringList& paths, int largestSide) {
  const int id = nextBatch_++;
  auto batch = std::make_shared<Batch>();
  batch->count = int(paths.size());
  batches_[id] = batch;
  const Decoder decoder = decoder_;
  for (int i = 0; i < int(paths.size()); ++i) {
    pool_.start([this, id, batch, decoder, path = paths[i], i, largestSide] {
      if (batch->cancelled) return;
      QImage picture = decoder ? decoder(path, largestSide) : QImage();
      if (batch->cancelled) return;
      {
        std::lock_guard<std::mutex> guard(batch->mutex);
        batch->done[i] = std::move(picture);
      }
      // Posted to the loader's thread; dropped if the loader is gone by then (it waits for this job first).
      QMetaObject::invokeMethod(
          this, [this, id] { deliver(id); }, Qt::QueuedConnection);
    });
  }
  return id;
}

void ThumbnailLoader::cancel(int batch) {
  auto it = batches_.find(batch);
  if (it == batches_.end()) return;
  it->second->cancelled = true;
  batches_.erase(it);
}

void ThumbnailLoader::deliver(int id) {
  auto it = batches_.find(id);
  if (it == batches_.end()) return;
  std::shared_ptr<Batch> batch = it->second;
  for (;;) {
    QImage picture;
    int index = 0;
    {
      std::lock_guard<std::mutex> guard(batch->mutex);
      auto next = batch->done.find(batch->next);
      if (next == batch->done.end()) break;
      picture = std::move(next->second);
      batch->done.erase(next);
      index = batch->next++;
    }
    emit ready(id, index, picture);
    // A receiver may have cancelled the batch meanwhile.
    if (batch->cancelled) return;
  }
  if (batch->next >= batch->count) batches_.erase(id);
}

}  // namespace tulm::image
