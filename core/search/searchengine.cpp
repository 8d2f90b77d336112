// SPDX-License-Identifier: GPL-3.0-or-later
#include "searchengine.h"

#include <QStringList>

#include <algorithm>
#include <bit>
#include <functional>

namespace kivora {

namespace {

// One pass over the terms in table order, then a new random order.
template <typename Match> void collect(Selections &sel, const Content &content, RandomSource &rng, Match &&matches)
{
    // The earlier selection is dropped first; matching keys are gathered in table order and only
    // then shuffled.
    sel.termSet.clear();
    for (const Term &t : content.terms)
        if (matches(t))
            sel.termSet.push_back(t.key);
    shuffleTermSet(sel, rng);
}

// The tone digits of a pinyin as one number: "an1jing4" is 14, none is 0.
int toneNumber(const QString &pinyin)
{
    int n = 0;
    for (const QChar c : toneDigits(pinyin))
        n = n * 10 + c.digitValue();
    return n;
}

} // namespace

void searchFreeWord(Selections &sel, const Content &content, RandomSource &rng, const QString &text)
{
    collect(sel, content, rng, [&](const Term &t) {
        // An empty text matches every term; otherwise a case-sensitive substring of either the
        // pinyin or the Japanese text is needed.
        return text.isEmpty() || t.pinyin.contains(text, Qt::CaseSensitive) ||
               t.japanese.contains(text, Qt::CaseSensitive);
    });
}

void searchGenre(Selections &sel, const Content &content, RandomSource &rng, int genre)
{
    collect(sel, content, rng, [&](const Term &t) { return t.genre == genre; });
}

void searchCharCount(Selections &sel, const Content &content, RandomSource &rng, int count)
{
    collect(sel, content, rng, [&](const Term &t) { return t.charCount == count; });
}

void searchWeakPoint(Selections &sel, const LearnerRecord &record, RandomSource &rng, Quiz quiz, int threshold)
{
    sel.termSet.clear();
    // Terms for which correctRate gives no rate are left out, whatever the threshold.
    for (int tkey = 1; tkey <= termCount; ++tkey) {
        const std::optional<double> rate = correctRate(record, quiz, tkey);
        if (rate && *rate <= threshold)
            sel.termSet.push_back(tkey);
    }
    shuffleTermSet(sel, rng);
}

void searchTone(Selections &sel, const Content &content, RandomSource &rng, int pattern)
{
    // Only two-character terms can match, so a pattern such as 14 asks for tone 1 followed by tone
    // 4.
    collect(sel, content, rng, [&](const Term &t) { return t.charCount == 2 && toneNumber(t.pinyin) == pattern; });
}

bool searchRandom(Selections &sel, RandomSource &rng, int count)
{
    // On an out-of-range count, or a failed draw below, false is returned and the selection is
    // left as it was.
    if (count < 1 || count > maxRandomCount)
        return false;
    // All 517 drawn without repeats, then the first count kept.
    const auto order = randomSample(rng, termCount - 1, 0, termCount, true);
    if (!order)
        return false;
    std::vector<int> keys(order->begin(), order->begin() + count);
    // The drawn values are shifted up by one to give term keys starting at 1.
    for (int &k : keys)
        ++k;
    sel.termSet = std::move(keys);
    return true;
}

namespace {

// Every key from 1 to termCount is tested, and hits come back in key order.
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
    // Like collect, a match replaces the whole selection and then shuffles it.
    const auto found = [&](const std::vector<int> &hits) {
        sel.termSet = hits;
        shuffleTermSet(sel, rng);
    };
    // The trimmed text is first looked for in each term's written form; a hit there returns
    // written with no ways set aside.
    const QString written = text.trimmed();
    if (!written.isEmpty()) {
        const auto hits = termsWhere([&](int t) { return content.termWritten(t).contains(written); });
        if (!hits.empty()) {
            found(hits);
            return LooseReading{true, 0};
        }
    }
    // The fewest ways set aside first; among as many, case before digits
    // before spaces before width before ü. A way that changes nothing is
    // never named: the same reading without it was tried before.
    std::vector<unsigned> tries;
    // Every non-zero mask up to looseAll is one combination of ways; the stable sort by bit count
    // keeps numeric order among masks with equal counts, so 1, 2, 4, 8, 16 are tried before 3, 5,
    // 6 and so on.
    for (unsigned ways = 1; ways <= looseAll; ++ways)
        tries.push_back(ways);
    std::stable_sort(tries.begin(), tries.end(),
                     [](unsigned a, unsigned b) { return std::popcount(a) < std::popcount(b); });
    for (unsigned ways : tries) {
        const QString loose = looseReading(text, ways);
        // An empty loose reading would be found in every pinyin, so it is skipped.
        if (loose.isEmpty())
            continue;
        // The text and each term's pinyin go through the same loosening before the substring test,
        // so both sides lose the same distinctions.
        const auto hits = termsWhere([&](int t) { return looseReading(content.term(t).pinyin, ways).contains(loose); });
        if (!hits.empty()) {
            found(hits);
            return LooseReading{false, ways};
        }
    }
    // When no combination finds anything, the selection is left as it was.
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
    // Each way set in the mask adds its name, in the table's order, joined with ・.
    for (const Way &w : names)
        if (reading.ways & w.way)
            set << QString::fromUtf16(w.name);
    return QStringLiteral("%1を無視して %2 語").arg(set.join(u'・')).arg(found);
}

} // namespace kivora
