#pragma once

#include <functional>

class QWidget;

// Calls place once, as soon as the window manager has put its frame (title
// bar and borders) around window: a window is placed by its frame, which is
// not known before the window is mapped. The frame is looked for whenever
// the window is shown, moved, resized or painted, since a window manager may
// tell its size with any of these. On a platform that draws no frames
// (offscreen) place is never called.
void placeWhenFramed(QWidget* window, std::function<void()> place);
