// SPDX-License-Identifier: GPL-3.0-or-later
// How long the work behind start-up and a grading takes.
#include "core/content/content.h"
#include "core/content/selections.h"
#include "core/record/learnerrecord.h"
#include "measure.h"

#include <QTemporaryDir>

using namespace kivora;

int main()
{
    Content c;
    // The kanji table is built first, in the same order runStartup uses.
    measure("build kanji and term tables", 50, [&] {
        c.buildCharTable();
        c.buildTermTable();
    });
    Selections sel;
    measure("build the three category lists", 200, [&] {
        // Types 2, 3 and 4 are the three category lists; each round builds all three once.
        for (int t = 2; t <= 4; ++t) {
            sel.charListType = t;
            buildCategoryCharList(sel, c.kanjis);
        }
    });

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("conf.ini"));
    LearnerRecord rec;
    // Three answers per quiz per term, right, wrong, right (n = 0, 1, 2), so the record is the
    // full size the timed file work below must handle.
    for (int k = 1; k <= termCount; ++k)
        for (Quiz q : {Quiz::Pinyin, Quiz::Tone, Quiz::Translation})
            for (int n = 0; n < 3; ++n)
                recordAnswer(rec, q, k, n % 2 == 0);
    // Writing comes first so the read that follows finds conf.ini at path.
    measure("write conf.ini (full record)", 200, [&] { writeSettings(rec, path); });
    measure("read conf.ini (full record)", 200, [&] { readSettings(rec, path); });
    measure("coverage", 2000, [&] { (void)computeCoverage(rec); });
    return 0;
}
