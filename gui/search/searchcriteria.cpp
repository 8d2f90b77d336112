// SPDX-License-Identifier: GPL-3.0-or-later
#include "searchcriteria.h"

#include "core/search/searchengine.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kivora {

namespace {

QString without(QString text, std::initializer_list<QStringView> parts)
{
    for (QStringView p : parts)
        text.remove(p.toString());
    return text;
}

// The full-width digits ０..９ and ％ as their ASCII twins, as a Japanese
// input method types them by default; nothing else is folded.
QString asciiDigits(QString text)
{
    for (QChar &c : text) {
        if (c >= u'０' && c <= u'９')
            c = QChar(u'0' + (c.unicode() - u'０'));
        else if (c == u'％')
            c = u'%';
    }
    return text;
}

// The number a text starts with, to the nearest whole number (halves to
// the even one), within int's range: "30" is 30, "2.5" is 2, "7問" is 7;
// 0 when it starts with none.
int leadingWhole(const QString &text)
{
    static const QRegularExpression number(QStringLiteral(R"(^[ \t]*([+-]?([0-9]+\.?[0-9]*|\.[0-9]+)))"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return 0;
    const QString digits = m.captured(1);
    bool ok = false;
    double value = digits.toDouble(&ok);
    if (!ok) // only a run of digits too long for a double gets here
        value = digits.startsWith(u'-') ? -HUGE_VAL : HUGE_VAL;
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    return int(std::clamp(std::nearbyint(value), lo, hi)); // the default rounding: ties to even
}

} // namespace

int genreOf(const QString &text, const QStringList &genreNames)
{
    for (int g = 1; g <= 7 && g < genreNames.size(); ++g)
        if (genreNames[g] == text)
            return g;
    return 0;
}

int charCountOf(const QString &text)
{
    // Compared as the text it is: " 2" or "02" is no count.
    const QString count = without(asciiDigits(text), {u"文字"});
    bool ok = false;
    const int n = count.toInt(&ok);
    return ok && n > 0 && QString::number(n) == count ? n : 0;
}

WeakPoint weakPointOf(const QString &text)
{
    const bool pinyin = text.contains(QStringLiteral("ピンイン"));
    const QString rest = without(asciiDigits(text), {pinyin ? u"ピンイン" : u"日訳", u"正答率", u"%以下"});
    return {pinyin ? Quiz::Pinyin : Quiz::Translation, leadingWhole(rest)};
}

int tonePatternOf(const QString &text)
{
    // A "+" typed in ASCII or full width, spaces around the pattern ignored.
    const QString pattern = without(asciiDigits(text.trimmed()), {u"声", u"＋", u"+", u"軽"});
    const bool tones = std::all_of(pattern.begin(), pattern.end(), [](QChar c) { return c >= u'1' && c <= u'4'; });
    if (!tones || pattern.size() > 9)
        return -1;
    return pattern.isEmpty() ? 0 : pattern.toInt();
}

std::optional<int> randomCount(const QString &text)
{
    const int n = leadingWhole(without(asciiDigits(text), {u"問"}));
    if (n < 1 || n > maxRandomCount)
        return std::nullopt;
    return n;
}

} // namespace kivora
