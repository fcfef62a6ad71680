#include "media/output_settings.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>

namespace tulm::media {

OutputSettings& OutputSettings::current() {
  static OutputSettings settings = [] {
    OutputSettings s;
    const QString vo = qEnvironmentVariable("TULM_MPV_VO").trimmed();
    if (!vo.isEmpty()) s.video = vo;
    s.audio = qEnvironmentVariable("TULM_MPV_AO").trimmed();
    return s;
  }();
  return settings;
}

namespace {

bool gpuChosen() {
  const QString vo = OutputSettings::current().video;
  return vo == QLatin1String("gpu") || vo == QLatin1String("libmpv");
}

// The platforms without OpenGL contexts.
bool noContexts() {
  const QString platform = QGuiApplication::platformName();
  return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

// Asked once per process: making a context is costly and the answer does not change during a run.
bool openGlWorks() {
  static const bool works = [] {
    if (noContexts()) return false;
    QOpenGLContext context;
    if (!context.create()) return false;
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    const bool current = context.makeCurrent(&surface);
    if (current) context.doneCurrent();
    return current;
  }();
  return works;
}

}  // namespace

bool videoDrawingAvailable() { return gpuChosen() && openGlWorks(); }

void loadOpenGlDriver() {
  if (!gpuChosen() || noContexts() || !QOpenGLContext::supportsThreadedOpenGL()) return;
  // The first context of a process loads the driver's libraries; the check on the window's thread then finds them.
  QOpenGLContext context;
  context.create();
}

}  // namespace tulm::media
