#include "NumberText.h"

namespace r08::numbertext {

double readNumber(const QString& text, QChar decimalSeparator)
{
    // The leading "0" keeps the result readable when no digit comes first: "-" reads as 0, and
    // ",5" with ',' as separator reads as 0.5.
    QString number = QStringLiteral("0");
    bool separatorSeen = false;
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            number += c;
        } else if (c == decimalSeparator && !separatorSeen) {
            number += u'.';
            separatorSeen = true;
        }
    }
    const double magnitude = number.toDouble();
    const bool negative = number != u"0" && text.startsWith(u'-');
    return negative ? -magnitude : magnitude;
}

} // namespace r08::numbertext
