#include "media/output_settings.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <cstdio>

#include "core/bridge_library.h"
#include "media/gl_surface.h"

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

// The OpenGL library of ours the surfaces are made with; without it video is decoded and not shown, as on a
// platform without OpenGL, and the reason is told once.
bool surfacesAvailable() {
  static const bool available = [] {
    QString error;
    if (bridge<GlSupport>(&error)) return true;
    std::fprintf(stderr, "tulmcommander: video is not shown: %s\n", qPrintable(error));
    return false;
  }();
  return available;
}

}  // namespace

bool videoDrawingAvailable() { return gpuChosen() && openGlWorks() && surfacesAvailable(); }

void loadOpenGlDriver() {
  if (!gpuChosen() || noContexts()) return;
  // Loading the OpenGL library, and Qt's with it, is a few milliseconds better spent here than on the window's thread.
  bridge<GlSupport>();
  if (!QOpenGLContext::supportsThreadedOpenGL()) return;
  // The first context of a process loads the driver's libraries; the check on the window's thread then finds them.
  QOpenGLContext context;
  context.create();
}

}  // namespace tulm::media
