// The frame that an X window manager has put around a top-level window, as it counts it: in the
// screen's own pixels, which Qt's frame margins round to device-independent pixels.
#pragma once

#include <QMargins>

#include <optional>

class QWidget;

// _NET_FRAME_EXTENTS of the window; nothing off X11 or before a window manager has framed it.
std::optional<QMargins> FrameExtents(QWidget* window);
