// The video surface: mpv's render context on the OpenGL widget of the OpenGL library.
#include "media/video_surface.h"

#include <mpv/render_gl.h>

#include <QOpenGLContext>
#include <QResizeEvent>

#include "core/bridge_library.h"
#include "media/gl_surface.h"
#include "media/mpv_library.h"

namespace tulm::media {

namespace {

void* procAddress(void*, const char* name) {
  QOpenGLContext* context = QOpenGLContext::currentContext();
  return context ? reinterpret_cast<void*>(context->getProcAddress(name)) : nullptr;
}

}  // namespace

VideoSurface::VideoSurface(mpv_handle* handle, QWidget* parent) : QWidget(parent), handle_(handle) {
  setMinimumSize(1, 1);
  setFocusPolicy(Qt::NoFocus);
  // Players only draw where videoDrawingAvailable() found the library; one that went since draws nothing.
  if (GlSupport* support = bridge<GlSupport>()) {
    GlSurface::Hooks hooks;
    hooks.initialize = [this] { initializeGL(); };
    hooks.paint = [this] { paintGL(); };
    hooks.contextGoing = [this] { releaseRenderContext(); };
    gl_ = support->surface(this, std::move(hooks));
    gl_->widget()->setGeometry(rect());
  }
}

VideoSurface::~VideoSurface() {
  // mpv lets go of the context while it is still there, then the widget goes, before this object is no
  // VideoSurface any more (its hooks call in here).
  releaseRenderContext();
  if (gl_) delete gl_->widget();
  gl_ = nullptr;
}

bool VideoSurface::ensureRenderContext() {
  if (render_) return true;
  if (!gl_) return false;
  // A hidden widget is not initialised by Qt until it is shown; grabbing its framebuffer initialises it
  // now. The context shares with the top-level window's, so showing the widget later keeps it.
  QWidget* top = window();
  if (!top->windowHandle()) top->winId();
  if (!gl_->isValid()) gl_->initializeNow();
  return render_ != nullptr;
}

void VideoSurface::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (gl_) gl_->widget()->setGeometry(rect());
}

void VideoSurface::initializeGL() {
  if (render_) return;
  mpv_opengl_init_params glInit{&procAddress, nullptr};
  int advanced = 0;
  mpv_render_param params[] = {
      {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_OPENGL)},
      {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &glInit},
      {MPV_RENDER_PARAM_ADVANCED_CONTROL, &advanced},
      {MPV_RENDER_PARAM_INVALID, nullptr},
  };
  if (mpv().render_context_create(&render_, handle_, params) < 0) {
    render_ = nullptr;
    return;
  }
  mpv().render_context_set_update_callback(render_, &VideoSurface::onUpdate, this);
}

void VideoSurface::paintGL() {
  if (!render_) return;
  updatePending_ = false;
  const qreal ratio = devicePixelRatioF();
  mpv_opengl_fbo fbo{static_cast<int>(gl_->framebuffer()), static_cast<int>(width() * ratio),
                     static_cast<int>(height() * ratio), 0};
  int flip = 1;
  // By default mpv holds the caller until the frame's display time: on the window's thread that is up to a frame's
  // length each paint. The frame is drawn at once instead.
  int block = 0;
  mpv_render_param params[] = {
      {MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
      {MPV_RENDER_PARAM_FLIP_Y, &flip},
      {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &block},
      {MPV_RENDER_PARAM_INVALID, nullptr},
  };
  mpv().render_context_render(render_, params);
}

void VideoSurface::renderNow() {
  if (!render_ || !gl_->isValid() || !updatePending_.load()) return;
  gl_->makeCurrent();
  paintGL();
  gl_->doneCurrent();
}

void VideoSurface::releaseRenderContext() {
  if (!render_) return;
  const bool haveContext = gl_->context() && gl_->context()->isValid();
  if (haveContext) gl_->makeCurrent();
  mpv().render_context_set_update_callback(render_, nullptr, nullptr);
  mpv().render_context_free(render_);
  render_ = nullptr;
  if (haveContext) gl_->doneCurrent();
}

void VideoSurface::onUpdate(void* self) {
  // Called on one of mpv's threads: only note the request and ask the UI thread to draw. A hidden surface is not
  // painted by Qt, yet mpv's video thread waits for its drawing while a file starts: it is drawn at once instead.
  auto* surface = static_cast<VideoSurface*>(self);
  surface->updatePending_ = true;
  QMetaObject::invokeMethod(
      surface,
      [surface] {
        if (!surface->gl_) return;
        if (surface->isVisible())
          surface->gl_->widget()->update();
        else
          surface->renderNow();
      },
      Qt::QueuedConnection);
}

}  // namespace tulm::media
