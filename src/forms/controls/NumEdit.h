#pragma once

#include "Events.h"

#include <QLineEdit>

namespace r08 {

// Where a control's text stands.
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

// Single-line edit for numbers. While it has the focus it shows the plain
// number and filters what is typed so that the text stays a number with at
// most decimals() places; the minus key toggles the sign. Without the focus
// it shows the number with thousands separators in the chosen alignment.
// Leaving it checks the range [minValue, maxValue] unless both are 0.
//
// The control keeps no number apart from its text: value() reads the text
// back. Separators are those of the process-wide locale (QLocale()).
class TNumEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TNumEdit(QWidget* parent = nullptr);

    double value() const;
    // Writes the value as plain fixed-point text with decimals() places,
    // rounded half away from zero.
    void setValue(double value);

    quint8 decimals() const { return decimals_; }
    void setDecimals(quint8 decimals);
    TAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TAlignment alignment);
    bool showSeparator() const { return showSeparator_; }
    void setShowSeparator(bool show);
    double maxValue() const { return maxValue_; }
    void setMaxValue(double value) { maxValue_ = value; }
    double minValue() const { return minValue_; }
    void setMinValue(double value) { minValue_ = value; }

    // Events of the owner. onKeyDown and onKeyPress run before the control's
    // own handling and may consume the key; onExit does not run when the
    // range check fails; onOutOfRange runs instead of the beep.
    void setOnEnter(TNotifyEvent handler) { onEnter_ = std::move(handler); }
    void setOnExit(TNotifyEvent handler) { onExit_ = std::move(handler); }
    void setOnKeyDown(TKeyEvent handler) { onKeyDown_ = std::move(handler); }
    void setOnKeyPress(TKeyPressEvent handler) { onKeyPress_ = std::move(handler); }
    void setOnOutOfRange(TNotifyEvent handler) { onOutOfRange_ = std::move(handler); }

    // The text shown while the control does not have the focus.
    QString formattedText() const;
    // The value passes the range check.
    bool inRange() const;

Q_SIGNALS:
    // The control refused something with the system beep.
    void beeped();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void typeCharacter(QChar c);
    bool refusesCharacter(QChar c) const;
    void toggleSign();
    void typeDecimalSeparator();
    bool makeRoomForDecimal(QChar c);
    void applyCharacter(QChar c);
    bool isWindowsFocus() const;
    void takeFocusBack();
    bool wholeTextSelected() const;
    QString plainText(double value) const;
    void beep();

    TAlignment alignment_ = TAlignment::taRightJustify;
    quint8 decimals_ = 2;
    double maxValue_ = 0;
    double minValue_ = 0;
    bool showSeparator_ = true;
    bool editing_ = false;          // shows the raw text (has or keeps the focus)
    bool selectOnClick_ = false;    // focus came by a click: select after it
    bool regainingFocus_ = false;   // taking the focus back after a failed check
    TNotifyEvent onEnter_;
    TNotifyEvent onExit_;
    TKeyEvent onKeyDown_;
    TKeyPressEvent onKeyPress_;
    TNotifyEvent onOutOfRange_;
};

} // namespace r08
