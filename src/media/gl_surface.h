// What the video surface asks of Qt OpenGLWidgets, behind the bridge tulm_gl.so: the players link no Qt OpenGL
// themselves, so a start that shows no video never loads it.
#pragma once

#include <functional>

#include "core/bridge_library.h"

class QOpenGLContext;
class QWidget;

namespace tulm::media {

// One OpenGL widget, a child of the widget it was made for, which owns it.
class GlSurface {
 public:
  struct Hooks {
    std::function<void()> initialize;    // the context was made and is current
    std::function<void()> paint;         // draw into framebuffer(); the context is current
    std::function<void()> contextGoing;  // the context is about to go (the widget moves to another window)
  };
  virtual QWidget* widget() = 0;
  // The context exists.
  virtual bool isValid() const = 0;
  // Makes the context now, also while the widget is hidden (Qt would wait until it is shown).
  virtual void initializeNow() = 0;
  virtual void makeCurrent() = 0;
  virtual void doneCurrent() = 0;
  virtual QOpenGLContext* context() const = 0;
  virtual unsigned framebuffer() const = 0;

 protected:
  ~GlSurface() = default;
};

class GlSupport {
 public:
  static constexpr BridgeName kBridge{"the OpenGL library", "tulm_gl.so", "tulm_gl_bridge", 1};

  // The hooks run on the parent's thread until the surface goes; none runs from its destructor.
  virtual GlSurface* surface(QWidget* parent, GlSurface::Hooks hooks) = 0;

 protected:
  ~GlSupport() = default;
};

}  // namespace tulm::media
