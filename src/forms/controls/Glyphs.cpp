/*
 * Draws the module's button images as vector paths on a 16-unit grid that glyphPixmap scales to
 * the requested square. It keeps one QIcon per glyph and size in a heap-allocated table, which
 * lives until Qt's post routines run or until releaseGlyphIcons drops it earlier. Each draw
 * function sets its own pens and brushes, and drawGlyph picks one by the enum value.
 */
#include "Glyphs.h"

#include <QCoreApplication>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <utility>

namespace r08 {

namespace {

// Every glyph is drawn on a 16 x 16 grid that the painter scales.
constexpr qreal kGrid = 16;

const QColor kOutline(60, 60, 60);
const QColor kPaper(255, 255, 255);
const QColor kNavy(0, 0, 128);

void drawPreview(QPainter& p)
{
    QPainterPath page;
    // The outline cuts the page's top-right corner from (9, 1) to (12, 4); the two lines below
    // draw the fold of that corner.
    page.moveTo(2, 1);
    page.lineTo(9, 1);
    page.lineTo(12, 4);
    page.lineTo(12, 14);
    page.lineTo(2, 14);
    page.closeSubpath();
    p.setPen(QPen(kOutline, 0.8));
    p.setBrush(kPaper);
    p.drawPath(page);
    p.drawLine(QPointF(9, 1), QPointF(9, 4));
    p.drawLine(QPointF(9, 4), QPointF(12, 4));
    p.setPen(QPen(QColor(150, 150, 150), 0.8));
    // Four grey text lines, at y = 6, 8, 10 and 12.
    for (qreal y = 6; y <= 12; y += 2)
        p.drawLine(QPointF(4, y), QPointF(8, y));
    // The handle is drawn first, so the lens centred at (9.5, 9.5) with radius 3.5 covers its
    // inner end; the lens fill is partly transparent, so the page shows through it.
    p.setPen(QPen(QColor(90, 60, 30), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(12, 12), QPointF(15, 15));
    p.setPen(QPen(kNavy, 1.2));
    p.setBrush(QColor(170, 210, 255, 200));
    p.drawEllipse(QPointF(9.5, 9.5), 3.5, 3.5);
}

void drawPrint(QPainter& p)
{
    p.setPen(QPen(kOutline, 0.8));
    p.setBrush(kPaper);
    // The incoming sheet is drawn before the body, which covers its lower edge; the outgoing sheet
    // is drawn after the body, on top of it.
    p.drawRect(QRectF(4, 1, 8, 6));
    p.setBrush(QColor(190, 190, 200));
    p.drawRoundedRect(QRectF(1, 6, 14, 6), 1.2, 1.2);
    p.setBrush(kPaper);
    p.drawRect(QRectF(4, 10, 8, 5));
    p.setPen(QPen(QColor(150, 150, 150), 0.8));
    p.drawLine(QPointF(5.5, 12), QPointF(10.5, 12));
    p.drawLine(QPointF(5.5, 13.5), QPointF(9, 13.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 170, 60));
    p.drawEllipse(QPointF(13, 8), 0.8, 0.8);
}

void drawExit(QPainter& p)
{
    p.setPen(QPen(kOutline, 0.8));
    p.setBrush(QColor(230, 230, 230));
    p.drawRect(QRectF(2, 1, 8, 14));
    QPolygonF door({{2, 1}, {7, 3}, {7, 16}, {2, 15}});
    p.setBrush(QColor(160, 100, 50));
    p.drawPolygon(door);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 200, 60));
    p.drawEllipse(QPointF(6, 9), 0.7, 0.7);
    QPolygonF arrow({{9, 6.5}, {12, 6.5}, {12, 4}, {15.5, 8}, {12, 12}, {12, 9.5}, {9, 9.5}});
    p.setPen(QPen(QColor(20, 100, 30), 0.6));
    p.setBrush(QColor(50, 170, 60));
    p.drawPolygon(arrow);
}

// A triangle pointing left or right, with an optional bar on its tip side.
void drawPageStep(QPainter& p, bool forward, bool toEnd)
{
    p.setPen(QPen(kNavy, 0.6));
    p.setBrush(kNavy);
    // Forward, the triangle spans x = 5 to its tip at 12 and the bar covers 12.5 to 14; backward,
    // it spans 11 to 4 and the bar covers 2 to 3.5, so the bar always sits just past the tip.
    const qreal tip = forward ? 12 : 4;
    const qreal base = forward ? 5 : 11;
    p.drawPolygon(QPolygonF({{base, 3}, {tip, 8}, {base, 13}}));
    if (toEnd) {
        const qreal bar = forward ? 12.5 : 2;
        p.drawRect(QRectF(bar, 3, 1.5, 10));
    }
}

void drawSearch(QPainter& p)
{
    // The handle starts at (10, 10), inside the lens of radius 4.5 round (6.5, 6.5), which is
    // drawn over it.
    p.setPen(QPen(QColor(90, 60, 30), 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
    p.setPen(QPen(kNavy, 1.6));
    p.setBrush(QColor(170, 210, 255, 220));
    p.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
}

void drawConfirm(QPainter& p)
{
    p.setPen(QPen(QColor(20, 120, 30), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({{2.5, 8.5}, {6.5, 12.5}, {13.5, 3.5}}));
}

void drawCancel(QPainter& p)
{
    p.setPen(QPen(QColor(190, 30, 30), 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
    p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
}

// A small check box at (x, y), ticked or empty.
void drawTickBox(QPainter& p, qreal x, qreal y, bool ticked)
{
    p.setPen(QPen(kOutline, 0.8));
    p.setBrush(kPaper);
    p.drawRect(QRectF(x, y, 5.5, 5.5));
    if (!ticked)
        return;
    p.setPen(QPen(QColor(20, 120, 30), 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({{x + 1.2, y + 2.8}, {x + 2.4, y + 4.2}, {x + 4.5, y + 1.2}}));
}

// Two rows of a list: a box and a line of text each.
void drawTickList(QPainter& p, bool firstTicked, bool secondTicked)
{
    // Rows start at y = 2 and y = 9; each text line sits at top + 2.75, the middle of its 5.5-unit
    // box.
    for (const auto& [top, ticked] : {std::pair{2.0, firstTicked}, std::pair{9.0, secondTicked}}) {
        drawTickBox(p, 1.5, top, ticked);
        p.setPen(QPen(kNavy, 1.2));
        p.drawLine(QPointF(9, top + 2.75), QPointF(15, top + 2.75));
    }
}

void drawInvertTicks(QPainter& p)
{
    drawTickBox(p, 1.5, 2, true);
    drawTickBox(p, 1.5, 9, false);
    p.setPen(QPen(kNavy, 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(11.5, 2), QPointF(11.5, 14));
    p.drawPolyline(QPolygonF({{9.5, 4}, {11.5, 2}, {13.5, 4}}));
    p.drawPolyline(QPolygonF({{9.5, 12}, {11.5, 14}, {13.5, 12}}));
}

void drawGlyph(QPainter& p, Glyph glyph)
{
    // With no default case, a value outside the enumeration draws nothing and leaves the pixmap
    // transparent.
    switch (glyph) {
    case Glyph::Preview:
        return drawPreview(p);
    case Glyph::Print:
        return drawPrint(p);
    case Glyph::Exit:
        return drawExit(p);
    case Glyph::FirstPage:
        return drawPageStep(p, false, true);
    case Glyph::PriorPage:
        return drawPageStep(p, false, false);
    case Glyph::NextPage:
        return drawPageStep(p, true, false);
    case Glyph::LastPage:
        return drawPageStep(p, true, true);
    case Glyph::Search:
        return drawSearch(p);
    case Glyph::Confirm:
        return drawConfirm(p);
    case Glyph::Cancel:
        return drawCancel(p);
    case Glyph::TickAll:
        return drawTickList(p, true, true);
    case Glyph::UntickAll:
        return drawTickList(p, false, false);
    case Glyph::InvertTicks:
        return drawInvertTicks(p);
    }
}

} // namespace

QPixmap glyphPixmap(Glyph glyph, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Scales the grid to the pixmap: at size 24 the factor is 1.5, so grid point 12 lands on pixel
    // 18.
    painter.scale(size / kGrid, size / kGrid);
    drawGlyph(painter, glyph);
    return pixmap;
}

namespace {

// Made with the first icon and dropped as the application goes (never by a
// static destructor: a pixmap may not outlive the application).
QHash<QPair<int, int>, QIcon>* sharedIcons = nullptr;

void dropSharedIcons()
{
    delete sharedIcons;
    sharedIcons = nullptr;
}

} // namespace

void releaseGlyphIcons()
{
    if (!sharedIcons)
        return;
    // The post routine is removed first, so the application never calls this function after it has
    // run here, and the table is not freed twice.
    qRemovePostRoutine(dropSharedIcons);
    dropSharedIcons();
}

QIcon glyphIcon(Glyph glyph, int size)
{
    if (!sharedIcons) {
        sharedIcons = new QHash<QPair<int, int>, QIcon>;
        // The post routine is registered together with the table's creation; after
        // releaseGlyphIcons, the next icon request creates the table and registers the routine
        // again.
        qAddPostRoutine(dropSharedIcons);
    }
    const QPair<int, int> key(int(glyph), size);
    auto found = sharedIcons->constFind(key);
    if (found == sharedIcons->constEnd())
        found = sharedIcons->insert(key, QIcon(glyphPixmap(glyph, size)));
    return *found;
}

} // namespace r08
