// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QApplication>
#include <QSize>

#include <memory>

namespace kivora {

// The screens' client size, the largest window the program shows.
inline constexpr QSize largestWindow(780, 600);
// Room a window manager's frame may take around a window, in device pixels:
// the window is sized before its frame is known.
inline constexpr QSize frameAllowance(16, 48);

// The largest ratio of device pixels to logical ones (at most current) at
// which a window of client logical pixels, with its frame, fits into
// available device pixels. Two decimals, rounded down.
qreal fittingPixelRatio(QSize available, QSize client, QSize frame, qreal current);

// The application as the program starts it:
// - without a display it says so in one line and ends (status 1), instead of
//   Qt's abort with a page of plugin advice;
// - on a screen too small for the windows at the scale asked for (say
//   QT_SCALE_FACTOR=2 on 1280×1024), it starts again at the largest scale at
//   which the windows fit, fractional where needed.
// argc and argv must outlive the application, as for QApplication.
std::unique_ptr<QApplication> startApplication(int &argc, char **argv);

} // namespace kivora
