// The text wrapper at any width: input is one byte of mode, two bytes of
// width and the text. Wrapping always ends; Characters keeps every
// character of a paragraph in order; Words keeps every character that is
// not a blank, in order; without wrapping the lines are the paragraphs.
#include "FuzzSupport.h"

#include "TextMeasurer.h"

#include <QGuiApplication>

#include <cmath>
#include <limits>

namespace {

QString withoutBlanks(const QString& text)
{
    QString kept;
    for (QChar c : text)
        if (!c.isSpace())
            kept += c;
    return kept;
}

// Widths from the two bytes: mostly around the width of a few characters,
// and the edges a report never sets on purpose.
double widthOf(uint8_t low, uint8_t high)
{
    switch (high) {
    case 0: return -static_cast<double>(low);
    case 1: return low / 1000.0;
    case 2: return std::numeric_limits<double>::quiet_NaN();
    case 3: return std::numeric_limits<double>::infinity();
    case 4: return -std::numeric_limits<double>::infinity();
    default: return (high * 256 + low) / 100.0;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace r08;
    if (size < 3)
        return 0;
    const WrapMode mode = data[0] % 3 == 0 ? WrapMode::None : data[0] % 3 == 1 ? WrapMode::Words : WrapMode::Characters;
    const double width = widthOf(data[1], data[2]);
    const FontSpec font{QStringLiteral("Arial"), data[0] & 0x80 ? 10.0 : 8.0, bool(data[0] & 0x40), false, false};
    const QString text = fuzz::textOf(data + 3, size - 3);

    const QStringList lines = TextMeasurer::instance().breakLines(font, text, width, mode);
    const QString joined = lines.join(QString());
    QString unbroken = text;
    unbroken.remove(u'\r').remove(u'\n');
    switch (mode) {
    case WrapMode::None:
        fuzz::require(joined == unbroken, "without wrapping the lines are the paragraphs", text);
        break;
    case WrapMode::Characters:
        fuzz::require(joined == unbroken, "wrapping at characters keeps every character", text);
        break;
    case WrapMode::Words:
        fuzz::require(withoutBlanks(joined) == withoutBlanks(unbroken),
                      "wrapping at words keeps every character that is not a blank", text);
        break;
    }
    return 0;
}
