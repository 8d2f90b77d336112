// SPDX-License-Identifier: GPL-3.0-or-later
// How long each search takes over the 517 terms (target: well under 1 ms).
#include "core/content/content.h"
#include "core/content/selections.h"
#include "core/record/learnerrecord.h"
#include "core/search/searchengine.h"
#include "measure.h"

using namespace kivora;

int main()
{
    const Content c = buildContent();
    RandomSource rng;
    Selections sel;
    // A learner who has graded every term a few times in every quiz.
    LearnerRecord rec;
    for (int k = 1; k <= termCount; ++k)
        for (Quiz q : {Quiz::Pinyin, Quiz::Tone, Quiz::Translation})
            for (int n = 0; n < 1 + k % 4; ++n)
                recordAnswer(rec, q, k, n % 3 == 0);

    const int rounds = 2000;
    measure("free word, empty (all 517)", rounds, [&] { searchFreeWord(sel, c, rng, QString()); });
    measure("free word \"xue\"", rounds, [&] { searchFreeWord(sel, c, rng, QStringLiteral("xue")); });
    measure("genre \"時間\"", rounds, [&] { searchGenre(sel, c, rng, 7); });
    measure("character count \"2文字\" (383)", rounds, [&] { searchCharCount(sel, c, rng, 2); });
    measure("weak point \"ピンイン正答率50%以下\"", rounds, [&] { searchWeakPoint(sel, rec, rng, Quiz::Pinyin, 50); });
    measure("tone \"1声＋4声\"", rounds, [&] { searchTone(sel, c, rng, 14); });
    measure("random \"40問\"", rounds, [&] { searchRandom(sel, rng, 40); });
    measure("pinyin quiz gate", rounds, [&] { (void)pinyinQuizUnlocked(rec); });
    return 0;
}
