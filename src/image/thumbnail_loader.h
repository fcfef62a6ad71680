// Makes the strip's thumbnails on worker threads and hands them back on the user-interface thread in listing order.
#pragma once

#include <QImage>
#include <QObject>
#include <QStringList>
#include <QThreadPool>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>

namespace tulm::image {

class ThumbnailLoader : public QObject {
  Q_OBJECT
 public:
  // Called on a worker thread: the picture shrunk so that its longer side is at most largestSide; null on failure.
  using Decoder = std::function<QImage(const QString& path, int largestSide)>;

  explicit ThumbnailLoader(Decoder decoder, QObject* parent = nullptr);
  ~ThumbnailLoader() override;  // cancels every batch and waits for the workers

  // Starts decoding the files; returns the batch number `ready` reports them under.
  int start(const QStringList& paths, int largestSide);
  // The batch's files not yet begun are not decoded, and nothing more of it is reported.
  void cancel(int batch);
  void setDecoder(Decoder decoder) { decoder_ = std::move(decoder); }
  void setMaxThreads(int threads) { pool_.setMaxThreadCount(std::max(1, threads)); }
  // Waits until the workers are idle (for closing and for tests).
  void waitForIdle() { pool_.waitForDone(); }

 signals:
  // Index i of a batch comes only after 0..i-1 of it; a file that could not be decoded gives a null picture.
  void ready(int batch, int index, const QImage& picture);

 private:
  struct Batch;
  void deliver(int batch);

  Decoder decoder_;
  QThreadPool pool_;
  std::map<int, std::shared_ptr<Batch>> batches_;  // the running batches; touched on the UI thread only
  int nextBatch_ = 1;
};

}  // namespace tulm::image
