/*
 * Runs the event loop by hand until a window can be timed or captured, so neither function needs
 * app.exec() to be running. Both wait for exposure first: waitUntilPainted reports a timeout as
 * false, while writeScreenshot goes on and renders the widget anyway.
 */
#include "Screenshot.h"

#include <devservice/devservice_control.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QSaveFile>
#include <QtCore/QThread>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtGui/QWindow>
#include <QtWidgets/QWidget>

namespace {

void processFor(int ms)
{
    QDeadlineTimer deadline(ms);
    // processEvents returns at once when nothing is pending, so the short sleep keeps this loop
    // from using a whole core.
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

} // namespace

bool waitUntilPainted(QWidget *window, int timeoutMs)
{
    QDeadlineTimer exposed(timeoutMs);
    // windowHandle() is null until the native window exists, hence the test before isExposed().
    while (!exposed.hasExpired()
           && !(window->windowHandle() && window->windowHandle()->isExposed())) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    if (!(window->windowHandle() && window->windowHandle()->isExposed()))
        return false;
    // Layouts and the plug-in's queued work from showing, then one paint of the whole window.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    window->repaint();
    return true;
}

bool writeScreenshot(QWidget *window, const QString &path, QString *error)
{
    QDeadlineTimer exposed(5000);
    while (!exposed.hasExpired()
           && !(window->windowHandle() && window->windowHandle()->isExposed())) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    // Device events arrive on the service's thread and reach the window as queued calls.
    DSC_WaitIdle(3000);
    processFor(300);
    // Handling the first batch of events can give the service more work, so idle and delivery are
    // waited for twice.
    DSC_WaitIdle(3000);
    processFor(200);

    const QImage image = window->grab().toImage();
    if (image.isNull()) {
        *error = QStringLiteral("the window could not be rendered");
        return false;
    }
    QSaveFile file(path);
    // Without commit() a file already at path stays untouched.
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) {
        *error = QStringLiteral("cannot write the screenshot %1: %2")
                     .arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    return true;
}
