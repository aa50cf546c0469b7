#pragma once

#include <QImage>

class QWidget;

namespace r08::test {

// What the screen shows of a shown top-level window once it is exposed and
// drawn: on a real X server (Qt's xcb platform) the pixels the server holds
// for it, read back from the server; on a platform without a screen to read
// (offscreen), the window drawn into an image.
QImage windowPicture(QWidget* window);

} // namespace r08::test
