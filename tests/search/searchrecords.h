// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the search tests share: a selection read back with its shape checked,
// records made to order, and the searches as the screen runs them on a box's
// text.
#include "core/content/content.h"
#include "core/content/selections.h"
#include "core/record/learnerrecord.h"
#include "core/search/searchengine.h"
#include "gui/search/searchcriteria.h"

#include <QSet>
#include <QtGlobal>

namespace kivora::test {

// The keys of the set, checked to be a well-formed selection: distinct keys
// 1..517.
inline QSet<int> keysOf(const Selections &sel)
{
    QSet<int> keys;
    for (int k : sel.termSet) {
        if (k < 1 || k > termCount || keys.contains(k))
            qFatal("bad or repeated key %d", k);
        keys.insert(k);
    }
    return keys;
}

// A record in which term tkey of the quiz was graded `asked` times and
// answered right `right` times; nothing else.
inline LearnerRecord recordWith(Quiz quiz, int tkey, int asked, int right)
{
    LearnerRecord r;
    for (int i = 0; i < asked; ++i)
        recordAnswer(r, quiz, tkey, i < right);
    return r;
}

// A record whose coverage figures come out as asked: the first `pinyin`
// terms right in the pinyin quiz, the first `tone` in the tone quiz.
inline LearnerRecord recordCovering(int pinyin, int tone)
{
    LearnerRecord r;
    for (int k = 1; k <= pinyin; ++k)
        recordAnswer(r, Quiz::Pinyin, k, true);
    for (int k = 1; k <= tone; ++k)
        recordAnswer(r, Quiz::Tone, k, true);
    return r;
}

// A box's text read as the search screen reads it, then searched.
inline void searchGenre(Selections &sel, const Content &c, RandomSource &rng, const QString &text)
{
    kivora::searchGenre(sel, c, rng, genreOf(text, c.genreNames));
}
inline void searchCharCount(Selections &sel, const Content &c, RandomSource &rng, const QString &text)
{
    kivora::searchCharCount(sel, c, rng, charCountOf(text));
}
inline void searchTone(Selections &sel, const Content &c, RandomSource &rng, const QString &text)
{
    kivora::searchTone(sel, c, rng, tonePatternOf(text));
}
inline void searchWeakPoint(Selections &sel, const LearnerRecord &record, RandomSource &rng, const QString &text)
{
    const WeakPoint weak = weakPointOf(text);
    kivora::searchWeakPoint(sel, record, rng, weak.quiz, weak.threshold);
}
// False, changing nothing, for a text that is no count the table can give.
inline bool searchRandom(Selections &sel, RandomSource &rng, const QString &text)
{
    const std::optional<int> n = randomCount(text);
    return n && kivora::searchRandom(sel, rng, *n);
}

} // namespace kivora::test
