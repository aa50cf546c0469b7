#include "ShowModal.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace r08::module {

namespace {

class HideWatcher : public QObject {
public:
    explicit HideWatcher(QEventLoop& loop) : loop_(loop) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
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
