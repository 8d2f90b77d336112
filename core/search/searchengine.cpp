// SPDX-License-Identifier: GPL-3.0-or-later
#include "searchengine.h"

#include "core/content/textnum.h"

#include <QStringList>
#include <algorithm>
#include <bit>
#include <functional>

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
    // A "+" typed in ASCII or full width, spaces around the pattern ignored.
    const QString pattern = without(asciiDigits(text.trimmed()), {u"声", u"＋", u"+", u"軽"});
    collect(sel, rng, [&](int tkey) {
        if (content.term(tkey, CharCount) != u"2")
            return false;
        return toneDigits(content.term(tkey, Pinyin)) == pattern;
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

namespace {

std::vector<int> termsWhere(const std::function<bool(int)> &matches)
{
    std::vector<int> hits;
    for (int tkey = 1; tkey <= termCount; ++tkey)
        if (matches(tkey))
            hits.push_back(tkey);
    return hits;
}

} // namespace

std::optional<LooseReading> searchFreeWordLoosely(Selections &sel, const Content &content, RandomSource &rng,
                                                  const QString &text)
{
    const auto found = [&](const std::vector<int> &hits) {
        sel.setTermSet(hits);
        shuffleTermSet(sel, rng);
    };
    const QString written = text.trimmed();
    if (!written.isEmpty()) {
        const auto hits = termsWhere([&](int t) { return content.termWritten.value(t).contains(written); });
        if (!hits.empty()) {
            found(hits);
            return LooseReading{true, 0};
        }
    }
    // The fewest ways set aside first; among as many, case before digits
    // before spaces before width before ü. A way that changes nothing is
    // never named: the same reading without it was tried before.
    std::vector<unsigned> tries;
    for (unsigned ways = 1; ways <= looseAll; ++ways)
        tries.push_back(ways);
    std::stable_sort(tries.begin(), tries.end(),
                     [](unsigned a, unsigned b) { return std::popcount(a) < std::popcount(b); });
    for (unsigned ways : tries) {
        const QString loose = looseReading(text, ways);
        if (loose.isEmpty())
            continue;
        const auto hits =
            termsWhere([&](int t) { return looseReading(content.term(t, Pinyin), ways).contains(loose); });
        if (!hits.empty()) {
            found(hits);
            return LooseReading{false, ways};
        }
    }
    return std::nullopt;
}

QString looseReadingLine(const LooseReading &reading, int found)
{
    if (reading.written)
        return QStringLiteral("中国語の漢字として探して %1 語").arg(found);
    struct Way {
        PinyinLooseness way;
        const char16_t *name;
    };
    static const Way names[] = {
        {LooseCase, u"大文字"}, {LooseDigits, u"声調の数字"}, {LooseSpaces, u"空白"},
        {LooseWidth, u"全角"},  {LooseUmlaut, u"ü"},
    };
    QStringList set;
    for (const Way &w : names)
        if (reading.ways & w.way)
            set << QString::fromUtf16(w.name);
    return QStringLiteral("%1を無視して %2 語").arg(set.join(u'・')).arg(found);
}

} // namespace kivora
