/*
 * Turns the page model into an indented JSON document: the page count, then each page's number,
 * size and one object per primitive built by itemJson. Lengths pass through mm() and colours
 * through colorName(). Two runs therefore compare equal when their geometry agrees to 0.01 and
 * their colours agree apart from alpha.
 */
#include "JsonWriter.h"

#include <QColor>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace r08 {

namespace {

// Rounds to two decimals: 12.345 becomes 1234.5, then 1235, then 12.35.
double mm(double value) { return std::round(value * 100.0) / 100.0; }

// HexRgb drops alpha, so half-transparent red and opaque red give the same name.
QString colorName(QRgb rgb) { return QColor::fromRgba(rgb).name(QColor::HexRgb); }

QJsonObject rectJson(const QRectF& r)
{
    return {{"x", mm(r.x())}, {"y", mm(r.y())}, {"w", mm(r.width())}, {"h", mm(r.height())}};
}

// Left, and any value outside the listed cases, falls through to left.
QString alignName(TextAlign align)
{
    switch (align) {
    case TextAlign::Right: return QStringLiteral("right");
    case TextAlign::Center: return QStringLiteral("center");
    case TextAlign::Left: break;
    }
    return QStringLiteral("left");
}

QJsonObject fontJson(const FontSpec& font)
{
    return {{"family", font.family},
            {"size", font.size},
            {"bold", font.bold},
            {"italic", font.italic},
            {"underline", font.underline}};
}

// The if constexpr chain picks the variant's alternative, and the final branch takes every
// remaining type as an image. source is set after the branches, so every alternative must have it.
QJsonObject itemJson(const PageModel& model, const Primitive& item)
{
    return std::visit(
        [&](const auto& p) -> QJsonObject {
            using T = std::decay_t<decltype(p)>;
            QJsonObject o;
            if constexpr (std::is_same_v<T, TextItem>) {
                o = rectJson(p.box);
                o["type"] = "text";
                o["text"] = p.text;
                o["lineHeight"] = mm(p.lineHeight);
                // The item holds only the model's font reference, so the full style is written out
                // per item.
                o["font"] = fontJson(model.font(p.font));
                o["color"] = colorName(p.color);
                o["align"] = alignName(p.align);
                o["clip"] = p.clip;
            } else if constexpr (std::is_same_v<T, BoxItem>) {
                o = rectJson(p.rect);
                o["type"] = "box";
                // A missing pen or brush becomes JSON null, while penWidth is written either way.
                o["pen"] = p.hasPen ? QJsonValue(colorName(p.penColor)) : QJsonValue();
                o["penWidth"] = mm(p.penWidth);
                o["brush"] = p.hasBrush ? QJsonValue(colorName(p.brushColor)) : QJsonValue();
            } else if constexpr (std::is_same_v<T, LineItem>) {
                o = {{"type", "line"},
                     {"x1", mm(p.from.x())},
                     {"y1", mm(p.from.y())},
                     {"x2", mm(p.to.x())},
                     {"y2", mm(p.to.y())},
                     {"weight", mm(p.weight)},
                     {"color", colorName(p.color)}};
            } else {
                o = rectJson(p.rect);
                o["type"] = "image";
                // Only the pixel size is written, such as 640x480, never the image data.
                o["pixels"] = QStringLiteral("%1x%2").arg(p.image.width()).arg(p.image.height());
            }
            o["source"] = p.source;
            return o;
        },
        item);
}

} // namespace

QByteArray toJson(const PageModel& model)
{
    QJsonArray pages;
    for (const Page& page : model.pages()) {
        QJsonArray items;
        for (const Primitive& item : page.items)
            items.append(itemJson(model, item));
        pages.append(QJsonObject{{"number", page.number},
                                 {"width", mm(page.size.width())},
                                 {"height", mm(page.size.height())},
                                 {"items", items}});
    }
    // pageCount comes from the model, not from counting the pages array.
    QJsonObject root{{"pageCount", model.pageCount()}, {"pages", pages}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

} // namespace r08
