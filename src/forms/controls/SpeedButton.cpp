/*
 * Draws a flat tool-bar button itself instead of through the style's tool-button drawing.
 * paintEvent places the glyph above the caption with the same gap that sizeHint reserves, and
 * paints the style's tool panel only under the mouse or while pressed. The command factory gives a
 * window's command buttons their bold navy caption and hint.
 */
#include "SpeedButton.h"

#include "FormStyle.h"

#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace r08 {

namespace {

// Shared by sizeHint and paintEvent so the height reserved matches the block drawn.
constexpr int kGlyphToCaption = 1;  // pixels between glyph and caption

} // namespace

TSpeedButton::TSpeedButton(const QString& caption, const QIcon& glyph, QWidget* parent)
    : QToolButton(parent)
{
    setText(caption);
    setIcon(glyph);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    // Both sizeHint and paintEvent also branch on an empty caption, drawing the glyph alone.
    setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
}

TSpeedButton* TSpeedButton::command(const QString& name, const QString& caption,
                                    const QString& hint, const QIcon& glyph, int glyphSize)
{
    // Made without a parent; TToolBar::addControl gives it one.
    auto* button = new TSpeedButton(caption, glyph);
    button->setObjectName(name);
    button->setIconSize(QSize(glyphSize, glyphSize));
    button->setFont(formFont(8, true));
    setTextColor(button, navyColor());
    button->setToolTip(hint);
    return button;
}

QSize TSpeedButton::sizeHint() const
{
    const QSize glyph = iconSize();
    if (text().isEmpty())
        return glyph + QSize(6, 6);
    const QSize caption = fontMetrics().size(Qt::TextShowMnemonic, text());
    // The wider of glyph and caption plus 8, by glyph, gap and caption plus 4: a 24-pixel glyph
    // with a 40 by 13 caption gives 48 by 42.
    return {std::max(glyph.width(), caption.width()) + 8,
            glyph.height() + kGlyphToCaption + caption.height() + 4};
}

void TSpeedButton::paintPanel(QPainter& painter)
{
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // The panel shows only while hovered or pressed, and never when disabled, which keeps the
    // button flat otherwise.
    const bool raised = option.state & (QStyle::State_MouseOver | QStyle::State_Sunken);
    if (!raised || !isEnabled())
        return;
    style()->drawPrimitive(QStyle::PE_PanelButtonTool, &option, &painter, this);
}

// The glyph and the caption form one block centred in the button; when the
// button is too low for both, the block starts at the top and the caption
// keeps its full height.
void TSpeedButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintPanel(painter);

    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    const QPixmap glyph = icon().pixmap(iconSize(), devicePixelRatio(), mode);
    const QSize glyphSize = glyph.deviceIndependentSize().toSize();
    // While pressed, glyph and caption move one pixel right and down.
    const int shift = isDown() ? 1 : 0;
    QRect area = rect().translated(shift, shift);

    if (text().isEmpty()) {
        painter.drawPixmap(QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, glyphSize, area), glyph);
        return;
    }
    const int captionHeight = fontMetrics().height();
    const int block = glyphSize.height() + kGlyphToCaption + captionHeight;
    // Clamped at 0 so an overfull button draws from its top: a height of 30 with a block of 38
    // gives 0, not -4.
    const int top = std::max(0, (height() - block) / 2) + shift;
    const QRect glyphRect((width() - glyphSize.width()) / 2 + shift, top, glyphSize.width(),
                          glyphSize.height());
    painter.drawPixmap(glyphRect, glyph);

    // QRect::bottom is the glyph's last row, hence the +1 before the gap.
    const QRect captionRect(area.left(), glyphRect.bottom() + 1 + kGlyphToCaption, area.width(),
                            captionHeight);
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    painter.setPen(palette().color(group, QPalette::ButtonText));
    painter.setFont(font());
    painter.drawText(captionRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic, text());
}

} // namespace r08
