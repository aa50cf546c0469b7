// The numeric edit's value reading: input is one byte of options (decimal
// places, which separators) and the typed text. Any text reads as a number,
// never NaN; the value's fixed-point text holds only digits, a leading minus
// and the separators; reading that text back and writing it again gives the
// same text.
#include "FuzzSupport.h"

#include "NumberFormat.h"
#include "NumberText.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace r08;
    if (size == 0)
        return 0;
    const int decimals = data[0] % 8;
    const bool comma = data[0] & 0x08;
    const bool grouped = data[0] & 0x10;
    const QChar decimalSeparator = comma ? u',' : u'.';
    const QChar thousandSeparator = grouped ? (comma ? u'.' : u',') : QChar();
    const QString typed = fuzz::textOf(data + 1, size - 1);

    const double value = numbertext::readNumber(typed, decimalSeparator);
    fuzz::require(!std::isnan(value), "a text reads as a number", typed);

    const QString shown = number_format::fixedText(value, decimals, decimalSeparator, thousandSeparator);
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QChar c = shown[i];
        const bool allowed = c.isDigit() || c == decimalSeparator || (i == 0 && c == u'-')
                             || (!thousandSeparator.isNull() && c == thousandSeparator);
        fuzz::require(allowed, "a number is written with digits and separators", shown);
    }

    const QString plain = number_format::fixedText(value, decimals, decimalSeparator);
    const QString again = number_format::fixedText(numbertext::readNumber(plain, decimalSeparator), decimals,
                                                  decimalSeparator);
    fuzz::require(again == plain, "a written number reads back as itself", plain + QStringLiteral(" -> ") + again);
    return 0;
}
