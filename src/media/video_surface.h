// Draws the frames of one mpv handle into an OpenGL widget through mpv's render API.
#pragma once

#include <mpv/client.h>
#include <mpv/render.h>

#include <QOpenGLWidget>
#include <atomic>

namespace tulm::media {

class VideoSurface : public QOpenGLWidget {
  Q_OBJECT

 public:
  // The handle must outlive the surface (its owner deletes the surface first).
  VideoSurface(mpv_handle* handle, QWidget* parent);
  ~VideoSurface() override;

  // Makes sure the render context exists before a file starts: mpv can only open its video output
  // while one does. Returns false where no OpenGL context could be made.
  bool ensureRenderContext();
  // Draws at once when mpv asked for it. mpv's video thread waits for the drawing side to answer (while
  // it starts and stops video, for instance), so the owner calls this while it waits on mpv.
  void renderNow();

 protected:
  void initializeGL() override;
  void paintGL() override;

 private:
  void releaseRenderContext();
  static void onUpdate(void* self);

  mpv_handle* handle_;
  mpv_render_context* render_ = nullptr;
  std::atomic<bool> updatePending_{false};
};

}  // namespace tulm::media
