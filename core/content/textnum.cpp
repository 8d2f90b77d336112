// SPDX-License-Identifier: GPL-3.0-or-later
#include "textnum.h"

#include <cmath>
#include <limits>

namespace kivora {

double leadingNumber(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Only spaces and tabs are skipped; any other blank ends the parse with 0.
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    double value = 0;
    bool any = false;
    while (i < n && text[i] >= u'0' && text[i] <= u'9') {
        value = value * 10 + (text[i].unicode() - u'0');
        any = true;
        ++i;
    }
    // A bare fraction such as ".5" still gives 0.5, but a lone "." or "-" gives 0 because no digit
    // was seen.
    if (i < n && text[i] == u'.') {
        ++i;
        double scale = 0.1;
        while (i < n && text[i] >= u'0' && text[i] <= u'9') {
            value += (text[i].unicode() - u'0') * scale;
            scale /= 10;
            any = true;
            ++i;
        }
    }
    if (!any)
        return 0.0;
    if (!std::isfinite(value)) // an absurdly long run of digits
        value = std::numeric_limits<double>::max();
    return negative ? -value : value;
}

qint64 roundHalfEven(double value)
{
    constexpr double lo = static_cast<double>(std::numeric_limits<qint64>::min());
    constexpr double hi = 9223372036854774784.0; // largest double below 2^63
    // NaN is the only value not equal to itself, so NaN gives 0.
    if (!(value == value))
        return 0;
    if (value <= lo)
        return std::numeric_limits<qint64>::min();
    // From this bound up the value saturates, since converting 2^63 or more to qint64 would
    // overflow.
    if (value >= hi)
        return std::numeric_limits<qint64>::max();
    // E.g. 2.5 gives 2, 3.5 gives 4 and -0.5 gives 0.
    return static_cast<qint64>(std::nearbyint(value)); // default FE_TONEAREST: ties to even
}

qint32 leadingInt(QStringView text)
{
    // E.g. " 7.5kg" gives 8 and "2147483648" gives the qint32 maximum.
    const qint64 v = roundHalfEven(leadingNumber(text));
    if (v > std::numeric_limits<qint32>::max())
        return std::numeric_limits<qint32>::max();
    if (v < std::numeric_limits<qint32>::min())
        return std::numeric_limits<qint32>::min();
    return static_cast<qint32>(v);
}

QString asciiDigits(QString text)
{
    for (QChar &c : text) {
        // Only full-width digits and the full-width percent sign are mapped, e.g. "８０％" becomes
        // "80%"; other full-width signs stay.
        if (c >= u'０' && c <= u'９')
            c = QChar(u'0' + (c.unicode() - u'０'));
        else if (c == u'％')
            c = u'%';
    }
    return text;
}

} // namespace kivora
