// Sizes of the video windows as plain functions: the height for a width, the size steps and the full-screen
// toggle of the extra window, and how the control fits its host.
#pragma once

#include <QRect>
#include <QSize>

namespace tulm::media {

inline constexpr int kSizeStep = 25;

// Natural height x (w / natural width) in single precision, fraction dropped; 0 without a natural width.
int heightForWidth(int width, QSize natural);
// "M" / wheel down: smaller by a step while both sides are above 50.
QSize smallerStep(QSize window, QSize natural);
// "P" / wheel up: larger by a step, or the screen's size when less than a step is left.
QSize largerStep(QSize window, QSize natural, QSize screen);
// "F", Enter, double click: the whole screen, or back to the natural size in the middle of the screen.
QRect fullScreenToggle(QRect window, QSize natural, QSize screen);
// The control in its host: 1,1 and host less 2 for pictures, 1 x 1 for sound only.
QRect fitInHost(QSize host, QSize natural);

}  // namespace tulm::media
