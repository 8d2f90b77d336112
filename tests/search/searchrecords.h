// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the search tests share: a selection read back with its shape checked,
// and records made to order.
#include "core/content/content.h"
#include "core/content/selections.h"
#include "core/record/learnerrecord.h"

#include <QSet>
#include <QtGlobal>

namespace kivora::test {

// The keys of the set, checked to be a well-formed selection: distinct keys
// 1..517, exactly termSetCount of them, or the one entry 0 when empty.
inline QSet<int> keysOf(const Selections &sel)
{
    if (sel.termSetCount == 0) {
        if (sel.termSet != std::vector<int>{0})
            qFatal("an empty selection is not one entry 0");
        return {};
    }
    if (int(sel.termSet.size()) != sel.termSetCount)
        qFatal("termSet holds %d entries for a count of %d", int(sel.termSet.size()), sel.termSetCount);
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

} // namespace kivora::test
