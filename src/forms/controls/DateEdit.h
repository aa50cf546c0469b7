#pragma once

#include <QDate>
#include <QWidget>

class QCalendarWidget;
class QLineEdit;
class QToolButton;

namespace r08 {

// A date typed through a dd/mm/yyyy mask, or chosen in a calendar that the
// button beside it (or Alt+Down) drops down. The box may be left empty.
class TDateEdit : public QWidget {
    Q_OBJECT
public:
    explicit TDateEdit(QWidget* parent = nullptr);

    // The date in the box; a null date when the box is empty or holds no
    // real date (31/02, a half-typed year).
    QDate date() const;
    void setDate(const QDate& date);
    // Nothing typed at all.
    bool isEmpty() const;
    // The text as the box shows it ("15/12/2026"; "" when empty).
    QString displayText() const;
    // What was typed, mask separators included ("31/02/2026").
    QString text() const;
    void setText(const QString& text);
    void clear();

    QLineEdit* lineEdit() const { return edit_; }

Q_SIGNALS:
    void dateChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void dropDownCalendar();

    QLineEdit* edit_;
    QToolButton* button_;
};

} // namespace r08
