// Draws the frames of one mpv handle into an OpenGL widget through mpv's render API; the widget comes from the
// OpenGL library (gl_surface.h), opened by the first surface.
#pragma once

#include <mpv/client.h>
#include <mpv/render.h>

#include <QWidget>
#include <atomic>

namespace tulm::media {

class GlSurface;

class VideoSurface : public QWidget {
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
  void resizeEvent(QResizeEvent* event) override;

 private:
  void initializeGL();
  void paintGL();
  void releaseRenderContext();
  static void onUpdate(void* self);

  mpv_handle* handle_;
  GlSurface* gl_ = nullptr;  // a child; nullptr where the OpenGL library cannot be loaded
  mpv_render_context* render_ = nullptr;
  std::atomic<bool> updatePending_{false};
};

}  // namespace tulm::media
