#include "TextMeasurer.h"

#include "TppTypes.h"

#include <QRegularExpression>

#include <cmath>

namespace r08::engine {

namespace {

QString fontKey(const FontSpec& spec)
{
    return QStringLiteral("%1|%2|%3%4%5")
        .arg(spec.family)
        .arg(spec.size)
        .arg(spec.bold ? u'b' : u'-')
        .arg(spec.italic ? u'i' : u'-')
        .arg(spec.underline ? u'u' : u'-');
}

} // namespace

QFont makeFont(const FontSpec& spec)
{
    QFont font(spec.family);
    font.setPixelSize(std::max(1, int(std::lround(spec.size * kMmPerPoint * kTextUnitsPerMm))));
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

TextMeasurer& TextMeasurer::instance()
{
    static TextMeasurer measurer;
    return measurer;
}

const QFontMetricsF& TextMeasurer::metrics(const FontSpec& font)
{
    const QString key = fontKey(font);
    auto it = metrics_.find(key);
    if (it == metrics_.end())
        it = metrics_.insert(key, QFontMetricsF(makeFont(font)));
    return *it;
}

double TextMeasurer::width(const FontSpec& font, const QString& text)
{
    return metrics(font).horizontalAdvance(text) / kTextUnitsPerMm;
}

double TextMeasurer::lineHeight(const FontSpec& font) { return metrics(font).height() / kTextUnitsPerMm; }

double TextMeasurer::ascent(const FontSpec& font) { return metrics(font).ascent() / kTextUnitsPerMm; }

QStringList TextMeasurer::breakLines(const FontSpec& font, const QString& text, double widthMm, WrapMode mode)
{
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    const QStringList paragraphs = normalized.split(u'\n');
    if (mode == WrapMode::None)
        return paragraphs;
    const QFontMetricsF& fm = metrics(font);
    const double width = widthMm * kTextUnitsPerMm;
    QStringList lines;
    for (const QString& paragraph : paragraphs) {
        if (paragraph.isEmpty())
            lines.append(QString());
        else if (mode == WrapMode::Words)
            lines += wrapWords(fm, paragraph, width);
        else
            lines += wrapCharacters(fm, paragraph, width);
    }
    return lines;
}

qsizetype TextMeasurer::fittingPrefix(const QFontMetricsF& fm, QStringView text, double width)
{
    // Longest prefix that fits; at least one character so that text always
    // makes progress.
    qsizetype low = 1;
    qsizetype high = text.size();
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (fm.horizontalAdvance(text.left(mid).toString()) <= width)
            low = mid;
        else
            high = mid - 1;
    }
    return low;
}

QStringList TextMeasurer::wrapCharacters(const QFontMetricsF& fm, const QString& paragraph, double width)
{
    QStringList lines;
    QStringView rest(paragraph);
    while (!rest.isEmpty()) {
        const qsizetype n = fittingPrefix(fm, rest, width);
        lines.append(rest.left(n).toString());
        rest = rest.mid(n);
    }
    return lines;
}

QStringList TextMeasurer::wrapWords(const QFontMetricsF& fm, const QString& paragraph, double width)
{
    static const QRegularExpression boundaries(QStringLiteral("(?<=\\S)(?=\\s)|(?<=\\s)(?=\\S)"));
    static const QRegularExpression trailingBlanks(QStringLiteral("\\s+$"));
    QStringList lines;
    QString line;
    bool wrapped = false;
    // Tokens alternate between words and runs of blanks. Blanks at the start
    // of the paragraph are kept; blanks where a line breaks are dropped.
    for (const QString& token : paragraph.split(boundaries, Qt::SkipEmptyParts)) {
        if (token.trimmed().isEmpty()) {
            if (!line.isEmpty() || !wrapped)
                line += token;
            continue;
        }
        const QString candidate = line + token;
        if (fm.horizontalAdvance(candidate) <= width) {
            line = candidate;
            continue;
        }
        if (!line.trimmed().isEmpty()) {
            lines.append(QString(line).remove(trailingBlanks));
            wrapped = true;
            line = token;
        } else {
            line = candidate;
        }
        // A word wider than the whole line is broken at characters.
        while (fm.horizontalAdvance(line) > width) {
            const qsizetype n = fittingPrefix(fm, line, width);
            lines.append(line.left(n));
            wrapped = true;
            line = line.mid(n);
        }
    }
    line.remove(trailingBlanks);
    if (!line.isEmpty() || lines.isEmpty())
        lines.append(line);
    return lines;
}

} // namespace r08::engine
