/*
 * Captures a shown window after waiting for it to be exposed and repainting it: on xcb it grabs
 * the pixels from the X server, and otherwise, or if that grab is null, it renders the widget into
 * an image.
 */
#include "WindowPicture.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>

namespace r08::test {

QImage windowPicture(QWidget* window)
{
    if (!QTest::qWaitForWindowExposed(window))
        qWarning("the window was not exposed");
    window->repaint();
    // The drawing reaches the server between events.
    QTest::qWait(100);
    if (QGuiApplication::platformName() == u"xcb") {
        const QPixmap shot = window->screen()->grabWindow(window->winId());
        // A null grab falls through to rendering the widget.
        if (!shot.isNull())
            return shot.toImage();
    }
    return window->grab().toImage();
}

} // namespace r08::test
