// SPDX-License-Identifier: GPL-3.0-or-later
#include "searchengine.h"

#include "core/content/textnum.h"

#include <QStringList>

namespace kivora {

namespace {

// One pass over the terms in table order, then a new random order.
template <typename Match> void collect(Selections &sel, RandomSource &rng, Match &&matches)
{
    std::vector<int> hits;
    for (int tkey = 1; tkey <= termCount; ++tkey)
        if (matches(tkey))
            hits.push_back(tkey);
    sel.setTermSet(hits);
    shuffleTermSet(sel, rng);
}

QString without(QString text, std::initializer_list<QStringView> parts)
{
    for (QStringView p : parts)
        text.remove(p.toString());
    return text;
}

} // namespace

void searchFreeWord(Selections &sel, const Content &content, RandomSource &rng, const QString &text)
{
    collect(sel, rng, [&](int tkey) {
        return text.isEmpty() || content.term(tkey, Pinyin).contains(text, Qt::CaseSensitive) ||
               content.term(tkey, Japanese).contains(text, Qt::CaseSensitive);
    });
}

void searchGenre(Selections &sel, const Content &content, RandomSource &rng, const QString &text)
{
    int genre = 0;
    for (int g = 1; g <= 7 && g < content.genreNames.size(); ++g)
        if (content.genreNames[g] == text) {
            genre = g;
            break;
        }
    collect(sel, rng, [&](int tkey) { return leadingInt(content.term(tkey, Genre)) == genre; });
}

void searchCharCount(Selections &sel, const Content &content, RandomSource &rng, const QString &text)
{
    const QString count = without(asciiDigits(text), {u"文字"});
    collect(sel, rng, [&](int tkey) { return content.term(tkey, CharCount) == count; });
}

void searchWeakPoint(Selections &sel, const LearnerRecord &record, RandomSource &rng, const QString &text)
{
    const bool pinyin = text.contains(QStringLiteral("ピンイン"));
    const Quiz quiz = pinyin ? Quiz::Pinyin : Quiz::Translation;
    const QString rest = without(asciiDigits(text), {pinyin ? u"ピンイン" : u"日訳", u"正答率", u"%以下"});
    const double threshold = double(leadingInt(rest));
    collect(sel, rng, [&](int tkey) {
        const std::optional<double> rate = correctRate(record, quiz, tkey);
        return rate && *rate <= threshold;
    });
}

void searchTone(Selections &sel, const Content &content, RandomSource &rng, const QString &text)
{
    const QString pattern = without(asciiDigits(text), {u"声", u"＋", u"軽"});
    collect(sel, rng, [&](int tkey) {
        if (content.term(tkey, CharCount) != u"2")
            return false;
        QString digits;
        for (QChar c : content.term(tkey, Pinyin))
            if (c.unicode() < u'A')
                digits += c;
        return digits == pattern;
    });
}

std::optional<int> randomCount(const QString &text)
{
    const qint32 n = leadingInt(without(asciiDigits(text), {u"問"}));
    if (n < 1 || n > termCount)
        return std::nullopt;
    return n;
}

bool searchRandom(Selections &sel, RandomSource &rng, const QString &text)
{
    const std::optional<int> n = randomCount(text);
    if (!n)
        return false;
    // All 517 drawn without repeats, then the first N kept.
    const auto order = randomSample(rng, termCount - 1, 0, termCount, true);
    if (!order)
        return false;
    std::vector<int> keys(order->begin(), order->begin() + *n);
    for (int &k : keys)
        ++k;
    sel.setTermSet(keys);
    return true;
}

bool pinyinQuizUnlocked(const LearnerRecord &record)
{
    const Coverage c = computeCoverage(record);
    return c.pinyin > 50 || c.tone > 50;
}

namespace {

// The pinyin as a learner might type it without the notation: no digits,
// spaces, case, full width or ü.
QString loosePinyin(QString s)
{
    for (QChar &c : s)
        if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E)
            c = QChar(c.unicode() - 0xFEE0);
    s = s.normalized(QString::NormalizationForm_C).toLower();
    s.replace(QStringLiteral("u:"), QStringLiteral("v")).replace(QChar(0x00FC), u'v');
    s.removeIf([](QChar c) { return c.isSpace() || c.isDigit(); });
    return s;
}

QString hintLine(const QString &reading, const Content &content, const std::vector<int> &hits)
{
    constexpr size_t shown = 5;
    QStringList names;
    for (size_t i = 0; i < hits.size() && i < shown; ++i)
        names << content.termWritten.value(hits[i]);
    return QStringLiteral("%1 %2 語見つかります：%3%4")
        .arg(reading)
        .arg(hits.size())
        .arg(names.join(u'、'), hits.size() > shown ? QStringLiteral("…") : QString());
}

} // namespace

QString freeWordHint(const Content &content, const QString &text)
{
    const auto termsWhere = [](auto &&matches) {
        std::vector<int> hits;
        for (int tkey = 1; tkey <= termCount; ++tkey)
            if (matches(tkey))
                hits.push_back(tkey);
        return hits;
    };
    const QString written = text.trimmed();
    if (!written.isEmpty()) {
        const auto hits = termsWhere([&](int t) { return content.termWritten.value(t).contains(written); });
        if (!hits.empty())
            return hintLine(QStringLiteral("漢字で書くと"), content, hits);
    }
    const QString loose = loosePinyin(text);
    if (loose.isEmpty())
        return {};
    const auto hits = termsWhere([&](int t) { return loosePinyin(content.term(t, Pinyin)).contains(loose); });
    if (hits.empty())
        return {};
    return hintLine(QStringLiteral("声調の数字や大文字・空白を除くと"), content, hits);
}

} // namespace kivora
