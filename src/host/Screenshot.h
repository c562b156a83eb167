#ifndef HOST_APP_SCREENSHOT_H
#define HOST_APP_SCREENSHOT_H

#include <QtCore/QString>

class QWidget;

// Waits until the window is on screen and the device's events have reached it, then writes
// the window's image as PNG to path (atomically).
// Waits (at most timeoutMs) until window is exposed, lets the events queued by showing it run
// and paints it; false when it was not exposed in time.
bool waitUntilPainted(QWidget *window, int timeoutMs);

bool writeScreenshot(QWidget *window, const QString &path, QString *error);

#endif // HOST_APP_SCREENSHOT_H
