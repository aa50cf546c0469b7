#pragma once

class QWidget;

namespace r08::module {

// Shows a window application-modal and returns when it is hidden (closed)
// or destroyed.
void showModal(QWidget* window);

} // namespace r08::module
