// The video surfaces' OpenGL widgets over Qt OpenGLWidgets (media/gl_surface.h), loaded with the first player
// that draws video.
#include <QOpenGLContext>
#include <QOpenGLWidget>

#include "core/bridge_library.h"
#include "media/gl_surface.h"

namespace {

using tulm::media::GlSurface;

class Surface final : public QOpenGLWidget, public GlSurface {
 public:
  Surface(QWidget* parent, Hooks hooks) : QOpenGLWidget(parent), hooks_(std::move(hooks)) {
    setMinimumSize(1, 1);
    setFocusPolicy(Qt::NoFocus);
  }
  ~Surface() override {
    // The base destructor destroys the context, whose aboutToBeDestroyed would then reach an object that is no
    // Surface any more.
    if (QOpenGLContext* current = QOpenGLWidget::context()) QObject::disconnect(current, nullptr, this, nullptr);
  }

  QWidget* widget() override { return this; }
  bool isValid() const override { return QOpenGLWidget::isValid(); }
  void initializeNow() override { grabFramebuffer(); }
  void makeCurrent() override { QOpenGLWidget::makeCurrent(); }
  void doneCurrent() override { QOpenGLWidget::doneCurrent(); }
  QOpenGLContext* context() const override { return QOpenGLWidget::context(); }
  unsigned framebuffer() const override { return defaultFramebufferObject(); }

 protected:
  void initializeGL() override {
    if (hooks_.initialize) hooks_.initialize();
    // Qt drops the context when the widget moves to another window; whoever draws with it must let go first.
    connect(
        QOpenGLWidget::context(), &QOpenGLContext::aboutToBeDestroyed, this,
        [this] {
          if (hooks_.contextGoing) hooks_.contextGoing();
        },
        Qt::DirectConnection);
  }
  void paintGL() override {
    if (hooks_.paint) hooks_.paint();
  }

 private:
  Hooks hooks_;
};

class Support final : public tulm::media::GlSupport {
 public:
  GlSurface* surface(QWidget* parent, GlSurface::Hooks hooks) override { return new Surface(parent, std::move(hooks)); }
};

}  // namespace

TULM_BRIDGE_FACTORY(tulm_gl_bridge, tulm::media::GlSupport, Support)
