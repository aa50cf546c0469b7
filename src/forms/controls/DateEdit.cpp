/*
 * Joins a masked line edit and a drop-down calendar into one date box. Dates are read and written
 * through the dd/MM/yyyy text, the arrow button or Alt+Down opens a new popup calendar each time,
 * and every change of the text is passed on as dateChanged.
 */
#include "DateEdit.h"

#include "QtTexts.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

namespace r08 {

namespace {

constexpr int kButtonWidth = 17;
const QString kFormat = QStringLiteral("dd/MM/yyyy");

} // namespace

TDateEdit::TDateEdit(QWidget* parent)
    : QWidget(parent)
    , edit_(new QLineEdit(this))
    , button_(new QToolButton(this))
{
    // Each 9 is an optional digit and blanks show as '_', so the box can stay empty; text() then
    // still holds the separators, "//".
    edit_->setInputMask(QStringLiteral("99/99/9999;_"));
    edit_->installEventFilter(this);
    button_->setArrowType(Qt::DownArrow);
    // The button takes no focus, so clicking it leaves the keyboard with the edit.
    button_->setFocusPolicy(Qt::NoFocus);
    button_->setFixedWidth(kButtonWidth);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(edit_);
    layout->addWidget(button_);
    setFocusProxy(edit_);
    connect(button_, &QToolButton::clicked, this, [this] { dropDownCalendar(); });
    connect(edit_, &QLineEdit::textChanged, this, &TDateEdit::dateChanged);
}

QString TDateEdit::displayText() const { return isEmpty() ? QString() : edit_->displayText(); }

bool TDateEdit::isEmpty() const
{
    // With the mask, an empty box reads "//" rather than an empty string, so empty means that no
    // digit was typed at all.
    for (const QChar c : edit_->text())
        if (c.isDigit())
            return false;
    return true;
}

QDate TDateEdit::date() const
{
    if (isEmpty())
        return {};
    return QDate::fromString(edit_->text(), kFormat);
}

void TDateEdit::setDate(const QDate& date)
{
    if (date.isValid())
        edit_->setText(date.toString(kFormat));
    else
        edit_->clear();
}

QString TDateEdit::text() const { return edit_->text(); }

void TDateEdit::setText(const QString& text) { edit_->setText(text); }

void TDateEdit::clear() { edit_->clear(); }

bool TDateEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Down && key->modifiers() == Qt::AltModifier) {
            dropDownCalendar();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// A calendar under the box; picking a day (click or Enter) writes it into
// the box, Esc leaves the box as it was.
void TDateEdit::dropDownCalendar()
{
    auto* calendar = new QCalendarWidget(this);
    calendar->setLocale(moduleLanguage());  // month and day names, and the week from Sunday
    calendar->setWindowFlags(Qt::Popup);
    // Each drop-down builds a new calendar that deletes itself once it is closed, whether by a
    // pick, by Esc or by a click outside the popup.
    calendar->setAttribute(Qt::WA_DeleteOnClose);
    // The calendar opens on the box's date, or on today when the box holds no valid date.
    calendar->setSelectedDate(date().isValid() ? date() : QDate::currentDate());
    connect(calendar, &QCalendarWidget::activated, this, [this, calendar](const QDate& day) {
        setDate(day);
        calendar->close();
        edit_->setFocus();
    });
    // Single clicks are handled as well, so one click picks the day without waiting for
    // activation.
    connect(calendar, &QCalendarWidget::clicked, this, [this, calendar](const QDate& day) {
        setDate(day);
        calendar->close();
        edit_->setFocus();
    });
    calendar->move(mapToGlobal(QPoint(0, height())));
    calendar->show();
    calendar->setFocus();
}

} // namespace r08
