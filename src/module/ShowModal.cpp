#include "ShowModal.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace r08::module {

namespace {

// Ends the modal loop when the window is no longer shown. A minimised
// window is hidden from the screen too, but it is still the user's open
// window: restored, it must still be the one the call waits on.
class HideWatcher : public QObject {
public:
    explicit HideWatcher(QEventLoop& loop) : loop_(loop) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && !static_cast<QWidget*>(watched)->isVisible())
            loop_.quit();
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop& loop_;
};

} // namespace

void showModal(QWidget* window)
{
    QEventLoop loop;
    HideWatcher watcher(loop);
    QPointer<QWidget> guard(window);
    window->installEventFilter(&watcher);
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    if (window->isVisible())
        loop.exec();
    if (guard) {
        window->removeEventFilter(&watcher);
        window->setWindowModality(Qt::NonModal);
    }
}

} // namespace r08::module
