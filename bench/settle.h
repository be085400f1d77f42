#pragma once

class QWidget;

// Shown and painted: the offscreen platform exposes a window, and so paints it, in the next event pass.
bool ShowAndSettle(QWidget& window);

// The window paints what changed in the next event pass.
void Painted();
