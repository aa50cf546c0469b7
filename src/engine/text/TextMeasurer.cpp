#include "TextMeasurer.h"

#include "TppTypes.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace r08 {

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
    // Fonts must go before the application that made them: a measurer
    // destroyed with the process's statics would outlive it.
    static TextMeasurer* measurer = [] {
        qAddPostRoutine([] { instance().forgetFonts(); });
        return new TextMeasurer;
    }();
    return *measurer;
}

void TextMeasurer::forgetFonts()
{
    last_ = nullptr;
    fonts_.clear();
}

TextMeasurer::Measured& TextMeasurer::measured(const FontSpec& font)
{
    if (last_ && last_->spec == font)
        return *last_;
    for (const auto& m : fonts_)
        if (m->spec == font)
            return *(last_ = m.get());
    fonts_.push_back(std::make_unique<Measured>(Measured{font, QFontMetricsF(makeFont(font)), {}}));
    return *(last_ = fonts_.back().get());
}

double TextMeasurer::advance(Measured& m, const QString& text)
{
    if (text.isEmpty())
        return 0;
    const auto it = m.widths.constFind(text);
    if (it != m.widths.constEnd())
        return *it;
    constexpr qsizetype kMaxCachedTexts = 20000;
    if (m.widths.size() > kMaxCachedTexts)
        m.widths.clear();
    const double width = m.metrics.horizontalAdvance(text);
    m.widths.insert(text, width);
    return width;
}

double TextMeasurer::width(const FontSpec& font, const QString& text)
{
    return advance(measured(font), text) / kTextUnitsPerMm;
}

double TextMeasurer::lineHeight(const FontSpec& font) { return measured(font).metrics.height() / kTextUnitsPerMm; }


QStringList TextMeasurer::breakLines(const FontSpec& font, const QString& text, double widthMm, WrapMode mode)
{
    const bool multiline = text.contains(u'\n') || text.contains(u'\r');
    QStringList paragraphs;
    if (multiline) {
        QString normalized = text;
        normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        paragraphs = normalized.split(u'\n');
    } else {
        paragraphs.append(text);
    }
    if (mode == WrapMode::None)
        return paragraphs;
    Measured& m = measured(font);
    // A box narrower than nothing (or of no width at all, NaN) holds one
    // character a line, as a box narrower than one character does.
    const double width = std::isnan(widthMm) ? 0.0 : std::max(0.0, widthMm * kTextUnitsPerMm);
    QStringList lines;
    for (const QString& paragraph : paragraphs) {
        if (paragraph.isEmpty() || advance(m, paragraph) <= width)
            lines.append(paragraph);  // fits as it is
        else if (mode == WrapMode::Words)
            lines += wrapWords(m, paragraph, width);
        else
            lines += wrapCharacters(m, paragraph, width);
    }
    return lines;
}

qsizetype TextMeasurer::fittingPrefix(Measured& m, QStringView text, double width)
{
    // Longest prefix that fits; at least one character so that text always
    // makes progress. A character is what the reader sees as one: a letter
    // with its combining accents, both halves of a surrogate pair.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    graphemes.toStart();
    const qsizetype first = std::max<qsizetype>(1, graphemes.toNextBoundary());
    qsizetype low = first;
    qsizetype high = text.size();
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (m.metrics.horizontalAdvance(text.left(mid).toString()) <= width)
            low = mid;
        else
            high = mid - 1;
    }
    if (low == first || low == text.size())
        return low;
    graphemes.setPosition(low);
    if (graphemes.isAtBoundary())
        return low;
    return std::max(first, graphemes.toPreviousBoundary());
}

QStringList TextMeasurer::wrapCharacters(Measured& m, const QString& paragraph, double width)
{
    QStringList lines;
    QStringView rest(paragraph);
    while (!rest.isEmpty()) {
        const qsizetype n = fittingPrefix(m, rest, width);
        lines.append(rest.left(n).toString());
        rest = rest.mid(n);
    }
    return lines;
}

QStringList TextMeasurer::wrapWords(Measured& m, const QString& paragraph, double width)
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
        if (m.metrics.horizontalAdvance(candidate) <= width) {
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
        while (!line.isEmpty() && m.metrics.horizontalAdvance(line) > width) {
            const qsizetype n = fittingPrefix(m, line, width);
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

} // namespace r08
