// A modal report window ends its call when the user closes it, and only
// then: minimising it and restoring it leaves the call waiting.
#include "ShowModal.h"

#include <QApplication>
#include <QHideEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

using r08::module::showModal;

namespace {

TEST(ShowModal, aMinimisedWindowKeepsTheCallWaitingUntilItIsClosed)
{
    auto* window = new QWidget;
    QPointer<QWidget> guard(window);
    QStringList seen;
    QTimer::singleShot(0, [&] {
        // What a window manager does to a minimised window: it is hidden
        // from the screen, yet stays shown for the application.
        window->showMinimized();
        QHideEvent hidden;
        QApplication::sendEvent(window, &hidden);
        QTimer::singleShot(0, [&] {
            seen << (guard && guard->isVisible() ? QStringLiteral("still shown") : QStringLiteral("gone"));
            window->showNormal();
            window->close();
        });
    });
    showModal(window);
    EXPECT_EQ(seen, QStringList{"still shown"}) << "the call returned while the window was minimised";
    EXPECT_FALSE(window->isVisible());
    delete window;
}

TEST(ShowModal, closingTheWindowEndsTheCall)
{
    QWidget window;
    QTimer::singleShot(0, &window, [&] { window.close(); });
    showModal(&window);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.windowModality(), Qt::NonModal);
}

} // namespace
