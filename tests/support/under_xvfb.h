// Running a test again in a child process under a virtual X server, where OpenGL drawing reaches a screen.
#pragma once

#include <QString>

namespace tulm::test {

// Runs the tests matching filter in a child under xvfb-run with the xcb platform, mpv drawing with the GPU
// output and no sound; expects them to pass there and not to be skipped. In the child it skips the calling test
// (the child got here only because it has no X server after all).
void runUnderXvfb(const QString& filter, const QString& screen = "640x480x24");

}  // namespace tulm::test
