#pragma once

#include <QToolButton>

namespace r08 {

// A flat tool-bar button that never takes the keyboard focus, so clicking it
// leaves the focus in the field being edited. It shows its glyph above its
// caption (or the glyph alone), centred, and raises its panel under the mouse.
class TSpeedButton : public QToolButton {
    Q_OBJECT
public:
    TSpeedButton(const QString& caption, const QIcon& glyph, QWidget* parent = nullptr);

    // A command button of a window's tool bar: the glyph (glyphSize pixels
    // square) above the caption in bold navy, the hint shown on hovering.
    static TSpeedButton* command(const QString& name, const QString& caption, const QString& hint,
                                 const QIcon& glyph, int glyphSize);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintPanel(QPainter& painter);
};

} // namespace r08
