// SPDX-License-Identifier: GPL-3.0-or-later
#include "searchcriteria.h"

#include "core/content/textnum.h"
#include "core/search/searchengine.h"

#include <algorithm>

namespace kivora {

namespace {

QString without(QString text, std::initializer_list<QStringView> parts)
{
    for (QStringView p : parts)
        text.remove(p.toString());
    return text;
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
    return {pinyin ? Quiz::Pinyin : Quiz::Translation, leadingInt(rest)};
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
    const qint32 n = leadingInt(without(asciiDigits(text), {u"問"}));
    if (n < 1 || n > maxRandomCount)
        return std::nullopt;
    return n;
}

} // namespace kivora
