// SPDX-License-Identifier: GPL-3.0-or-later
#include "notation.h"

#include "core/content/pinyin.h"

#include <QStringList>

#include <algorithm>

namespace kivora {

namespace {
// Folds one kind of slip out of s; true when it changed anything.
template <typename Fold> bool fold(QString &s, Fold f)
{
    const QString before = s;
    f(s);
    return s != before;
}
} // namespace

unsigned notationSlips(const QString &answer, const QString &expected)
{
    if (answer == expected)
        return 0;
    // The expected text is plain ASCII without spaces, 0, 5 or ü, so every
    // fold that changes the answer was needed to reach it.
    QString s = answer.normalized(QString::NormalizationForm_C);
    unsigned slips = 0;
    if (fold(s, [](QString &t) { t = halfWidth(t); }))
        slips |= SlipWidth;
    if (fold(s, [](QString &t) { t = withoutSpaces(t); }))
        slips |= SlipSpaces;
    if (fold(s, [](QString &t) { t = umlautAsV(t); }))
        slips |= SlipUmlaut;
    // A neutral tone written as 5 or 0: after its syllable in the pinyin, as
    // one more digit in the tone digits.
    const bool digitsOnly = std::none_of(expected.begin(), expected.end(), [](QChar c) { return c.isLetter(); });
    if (fold(s, [digitsOnly](QString &t) {
            QString kept;
            for (qsizetype i = 0; i < t.size(); ++i) {
                const bool neutral = (t[i] == u'0' || t[i] == u'5') && (digitsOnly || (i > 0 && t[i - 1].isLetter()));
                if (!neutral)
                    kept.append(t[i]);
            }
            t = kept;
        }))
        slips |= SlipNeutral;
    if (s != expected) {
        if (s.compare(expected, Qt::CaseInsensitive) != 0)
            return 0;
        slips |= SlipCase;
    }
    return slips;
}

QString notationNote(unsigned slips)
{
    struct Kind {
        NotationSlip slip;
        const char16_t *alone; // the note when it is the only slip
        const char16_t *word;  // its name among others
    };
    static const Kind kinds[] = {
        {SlipCase, u"大文字・小文字に注意", u"大文字"},
        {SlipSpaces, u"空白を入れない", u"空白"},
        {SlipWidth, u"全角→半角", u"全角"},
        {SlipNeutral, u"軽声は数字を付けない", u"軽声の数字"},
        {SlipUmlaut, u"üはvで入力", u"ü→v"},
    };
    QStringList words;
    QString alone;
    for (const Kind &k : kinds) {
        if (slips & k.slip) {
            words << QString::fromUtf16(k.word);
            alone = QString::fromUtf16(k.alone);
        }
    }
    if (words.size() == 1)
        return alone;
    if (words.isEmpty())
        return {};
    return words.join(u'・') + QStringLiteral("に注意");
}

} // namespace kivora
