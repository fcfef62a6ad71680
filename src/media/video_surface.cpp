#include "media/video_surface.h"

#include <mpv/render_gl.h>

#include <QOpenGLContext>

#include "media/mpv_library.h"

namespace tulm::media {

namespace {

void* procAddress(void*, const char* name) {
  QOpenGLContext* context = QOpenGLContext::currentContext();
  return context ? reinterpret_cast<void*>(context->getProcAddress(name)) : nullptr;
}

}  // namespace

VideoSurface::VideoSurface(mpv_handle* handle, QWidget* parent) : QOpenGLWidget(parent), handle_(handle) {
  setMinimumSize(1, 1);
  setFocusPolicy(Qt::NoFocus);
}

VideoSurface::~VideoSurface() {
  // The base destructor destroys the context, whose aboutToBeDestroyed would then reach this slot in an object
  // that is no VideoSurface any more: let go of mpv here and take the connection away first.
  if (QOpenGLContext* current = context()) disconnect(current, nullptr, this, nullptr);
  releaseRenderContext();
}

bool VideoSurface::ensureRenderContext() {
  if (render_) return true;
  // A hidden widget is not initialised by Qt until it is shown; grabbing its framebuffer initialises it
  // now. The context shares with the top-level window's, so showing the widget later keeps it.
  QWidget* top = window();
  if (!top->windowHandle()) top->winId();
  if (!isValid()) grabFramebuffer();
  return render_ != nullptr;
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
  // Qt drops the context when the widget moves to another window; mpv must let go of it first.
  connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &VideoSurface::releaseRenderContext,
          Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection));
}

void VideoSurface::paintGL() {
  if (!render_) return;
  updatePending_ = false;
  const qreal ratio = devicePixelRatioF();
  mpv_opengl_fbo fbo{static_cast<int>(defaultFramebufferObject()), static_cast<int>(width() * ratio),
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
  if (!render_ || !isValid() || !updatePending_.load()) return;
  makeCurrent();
  paintGL();
  doneCurrent();
}

void VideoSurface::releaseRenderContext() {
  if (!render_) return;
  const bool haveContext = context() && context()->isValid();
  if (haveContext) makeCurrent();
  mpv().render_context_set_update_callback(render_, nullptr, nullptr);
  mpv().render_context_free(render_);
  render_ = nullptr;
  if (haveContext) doneCurrent();
}

void VideoSurface::onUpdate(void* self) {
  // Called on one of mpv's threads: only note the request and ask the UI thread to draw. A hidden surface is not
  // painted by Qt, yet mpv's video thread waits for its drawing while a file starts: it is drawn at once instead.
  auto* surface = static_cast<VideoSurface*>(self);
  surface->updatePending_ = true;
  QMetaObject::invokeMethod(
      surface,
      [surface] {
        if (surface->isVisible())
          surface->update();
        else
          surface->renderNow();
      },
      Qt::QueuedConnection);
}

}  // namespace tulm::media
