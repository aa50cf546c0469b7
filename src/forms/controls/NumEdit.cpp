#include "NumEdit.h"

#include "FormatSettings.h"
#include "KeyCharacter.h"
#include "NumberFormat.h"
#include "NumberText.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace r08 {

namespace {

// Space QLineEdit keeps between its contents rectangle and its text; the
// unfocused display uses the same, so the number does not jump on focus.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;

// The font the unfocused number is drawn in: the box's own, smaller when the
// number is wider than the box (a report of a thousand pages and more in the
// preview's page box). Cut at both sides, "1.231" read as another number.
QFont fittingFont(QFont font, const QString& text, int width)
{
    if (QFontMetricsF(font).horizontalAdvance(text) <= width)
        return font;
    // Made smaller, it keeps a pixel clear at each side of the box.
    constexpr qreal kSmallestPoints = 5;
    while (font.pointSizeF() > kSmallestPoints && QFontMetricsF(font).tightBoundingRect(text).width() > width - 2)
        font.setPointSizeF(std::max(kSmallestPoints, font.pointSizeF() - 0.5));
    return font;
}

Qt::Alignment qtAlignment(TAlignment alignment)
{
    switch (alignment) {
    case TAlignment::taLeftJustify:
        return Qt::AlignLeft;
    case TAlignment::taCenter:
        return Qt::AlignHCenter;
    case TAlignment::taRightJustify:
        break;
    }
    return Qt::AlignRight;
}

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool isAcceptedCharacter(QChar c)
{
    switch (c.unicode()) {
    case u'-':
    case u',':
    case u'.':
    case key::kBackspace:
    case key::kCopy:
    case key::kPaste:
    case key::kCut:
        return true;
    default:
        return isAsciiDigit(c);
    }
}

bool isWindowFocusChange(const QFocusEvent& event)
{
    return event.reason() == Qt::ActiveWindowFocusReason || event.reason() == Qt::PopupFocusReason;
}

QChar decimalSeparator() { return FormatSettings::decimalSeparator(); }

} // namespace

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(qtAlignment(alignment_) | Qt::AlignVCenter);
    // A number box takes no dropped text; pasting is its only unfiltered way in.
    setAcceptDrops(false);
}

double TNumEdit::value() const { return numbertext::readNumber(text(), decimalSeparator()); }

QString TNumEdit::plainText(double value) const
{
    return number_format::fixedText(value, decimals_, decimalSeparator());
}

QString TNumEdit::formattedText() const
{
    if (!showSeparator_)
        return plainText(value());
    return number_format::fixedText(value(), decimals_, decimalSeparator(),
                                   FormatSettings::thousandSeparator());
}

void TNumEdit::setValue(double value)
{
    setText(plainText(value));
    if (isWindowsFocus())
        selectAll();
    update();
}

// The box is its window's focus widget, whether or not the window is active
// at this moment: a value set while another window has the keyboard is
// still typed over when the keyboard comes back.
bool TNumEdit::isWindowsFocus() const { return editing_ && window()->focusWidget() == this; }

void TNumEdit::setDecimals(quint8 decimals)
{
    const double current = value();
    decimals_ = decimals;
    setValue(current);
}

void TNumEdit::setTextAlignment(TAlignment alignment)
{
    if (alignment == alignment_)
        return;
    alignment_ = alignment;
    QLineEdit::setAlignment(qtAlignment(alignment) | Qt::AlignVCenter);
    if (isWindowsFocus())
        selectAll();
    update();
}

void TNumEdit::setShowSeparator(bool show)
{
    if (show == showSeparator_)
        return;
    showSeparator_ = show;
    update();
}

bool TNumEdit::inRange() const
{
    if (maxValue_ == 0 && minValue_ == 0)
        return true;
    const double v = value();
    return minValue_ <= v && v <= maxValue_;
}

bool TNumEdit::wholeTextSelected() const { return selectedText().size() == text().size(); }

void TNumEdit::beep()
{
    QApplication::beep();
    Q_EMIT beeped();
}

bool TNumEdit::event(QEvent* event)
{
    // The window's menu shortcuts come before the box, as they do for every
    // control of a window; QLineEdit would keep Ctrl+Z, Ctrl+A and the like.
    if (event->type() == QEvent::ShortcutOverride) {
        event->ignore();
        return false;
    }
    return QLineEdit::event(event);
}

void TNumEdit::keyPressEvent(QKeyEvent* event)
{
    int key = event->key();
    if (onKeyDown_) {
        onKeyDown_(this, key, event->modifiers());
        if (key == 0)
            return;
    }
    QChar c = keyCharacter(*event);
    if (c.isNull()) {
        // A key held with Alt is no character typed, but QLineEdit would
        // insert its text past every rule of the box.
        if ((event->modifiers() & Qt::AltModifier) && !event->text().isEmpty() && event->text().at(0).isPrint()) {
            beep();
            return;
        }
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (onKeyPress_)
        onKeyPress_(this, c);
    if (!c.isNull())
        typeCharacter(c);
}

void TNumEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const QString committed = event->commitString();
    if (committed.isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent withoutCommit(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&withoutCommit);
    for (QChar c : committed) {
        if (onKeyPress_)
            onKeyPress_(this, c);
        if (!c.isNull())
            typeCharacter(c);
    }
}

void TNumEdit::typeCharacter(QChar c)
{
    if (c == u',' || c == u'.')
        c = decimalSeparator();
    if (refusesCharacter(c)) {
        beep();
        return;
    }
    if (isReadOnly() && c != QChar(key::kCopy))
        return;
    if (c == u'-')
        toggleSign();
    else if (c == decimalSeparator())
        typeDecimalSeparator();
    else if (!makeRoomForDecimal(c))
        beep();
    else
        applyCharacter(c);
}

bool TNumEdit::refusesCharacter(QChar c) const
{
    if (!isAcceptedCharacter(c))
        return true;
    if (c == decimalSeparator() && decimals_ == 0)
        return true;
    // Nothing can be typed in front of the minus sign.
    return c != u'-' && cursorPosition() == 0 && !hasSelectedText() && value() < 0;
}

void TNumEdit::toggleSign()
{
    if (wholeTextSelected()) {
        insert(QStringLiteral("-"));
        return;
    }
    const double current = value();
    if (current == 0)
        return;
    const int caret = cursorPosition();
    const qsizetype lengthBefore = text().size();
    home(false);
    if (current > 0)
        insert(QStringLiteral("-"));
    else
        del();
    const int moved = int(text().size() - lengthBefore);
    setCursorPosition(std::max(0, caret + moved));
}

void TNumEdit::typeDecimalSeparator()
{
    const QString t = text();
    const qsizetype separator = t.indexOf(decimalSeparator());
    const bool whole = wholeTextSelected();
    if (separator >= 0 && !whole) {
        setCursorPosition(int(separator + 1));
        return;
    }
    const int caret = cursorPosition();
    if (!whole && t.size() - caret > decimals_) {
        // Keep no more digits behind the new separator than there are places.
        setSelection(caret + decimals_, int(t.size()) - caret - decimals_);
        del();
        setCursorPosition(caret);
    }
    insert(QString(decimalSeparator()));
}

// With every decimal place taken, a digit typed inside the decimals pushes
// the last one out; at the end of the text nothing but Backspace is taken.
bool TNumEdit::makeRoomForDecimal(QChar c)
{
    const QString t = text();
    const qsizetype separator = t.indexOf(decimalSeparator());
    const int caret = cursorPosition();
    if (separator < 0 || caret <= separator || hasSelectedText()
        || t.size() - separator - 1 < decimals_)
        return true;
    if (caret == t.size())
        return c == QChar(key::kBackspace);
    if (isAsciiDigit(c)) {
        end(false);
        backspace();
        setCursorPosition(caret);
    }
    return true;
}

void TNumEdit::applyCharacter(QChar c)
{
    switch (c.unicode()) {
    case key::kBackspace:
        backspace();
        break;
    case key::kCopy:
        copy();
        break;
    case key::kPaste:
        paste();
        break;
    case key::kCut:
        cut();
        break;
    default:
        insert(QString(c));
        break;
    }
}

void TNumEdit::focusInEvent(QFocusEvent* event)
{
    if (editing_ || regainingFocus_) {
        // Back from a deactivated window, a context menu or a failed range
        // check: the box never stopped being the one edited.
        QLineEdit::focusInEvent(event);
        if (regainingFocus_)
            selectAll();
        return;
    }
    editing_ = true;
    setText(plainText(value()));
    QLineEdit::focusInEvent(event);
    if (onEnter_)
        onEnter_(this);
    selectAll();
    selectOnClick_ = event->reason() == Qt::MouseFocusReason;
}

void TNumEdit::focusOutEvent(QFocusEvent* event)
{
    // Another window or a popup taking the keyboard is no exit from the box.
    if (!editing_ || isWindowFocusChange(*event)) {
        QLineEdit::focusOutEvent(event);
        return;
    }
    if (!inRange()) {
        if (onOutOfRange_)
            onOutOfRange_(this);
        else
            beep();
        takeFocusBack();
        return;
    }
    editing_ = false;
    QLineEdit::focusOutEvent(event);
    update();
    if (onExit_)
        onExit_(this);
}

void TNumEdit::takeFocusBack()
{
    regainingFocus_ = true;
    setFocus(Qt::OtherFocusReason);
    selectAll();
    regainingFocus_ = false;
}

void TNumEdit::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    if (selectOnClick_ && event->button() == Qt::LeftButton)
        selectAll();
    selectOnClick_ = false;
}

void TNumEdit::paintEvent(QPaintEvent* event)
{
    if (editing_) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    area = area.marginsRemoved(textMargins());
    area.adjust(kHorizontalMargin, kVerticalMargin, -kHorizontalMargin, -kVerticalMargin);
    painter.setClipRect(area);
    const QString text = formattedText();
    painter.setFont(fittingFont(font(), text, area.width()));
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    painter.setPen(palette().color(group, QPalette::Text));
    painter.drawText(area, int(qtAlignment(alignment_) | Qt::AlignVCenter), text);
}

} // namespace r08
