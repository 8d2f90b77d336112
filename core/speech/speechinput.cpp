// SPDX-License-Identifier: GPL-3.0-or-later
#include "speechinput.h"

namespace kivora {

namespace {

// The digit that ends a syllable of the voice's input: its tone, or 5 for
// the neutral one; not the quizzes' tone digit (pinyin.h), which is 1 to 4.
bool endsSyllable(QChar c)
{
    return c >= u'1' && c <= u'5';
}

// Erhua swallows a syllable's -n, and the -i of -ai ("dian"+r is said "diar",
// "kuai"+r "kuar"). -ng stays: its nasal colour is what is left of it, and
// "ui"/"ei" keep their glide because the voice would read "hue" as "hüe".
QString erhuaRhyme(QString syllable)
{
    if (syllable.endsWith(u"ng"))
        return syllable;
    if (syllable.endsWith(u'n') || syllable.endsWith(u"ai"))
        syllable.chop(1);
    return syllable;
}

} // namespace

QString speechInput(const QString &pinyin)
{
    QString s;
    s.reserve(pinyin.size() + 2);
    for (const QChar c : pinyin) {
        const QChar l = c.toLower();
        if (l == u'ü' || l == u'v') {
            s += u'v'; // the voice's spelling of ü; "u:" it would spell out
        } else if ((l >= u'a' && l <= u'z') || endsSyllable(l)) {
            s += l;
        } else if (l == u':' && s.endsWith(u'u')) {
            s.back() = u'v';
        }
        // apostrophes, spaces and stray marks only separate syllables: the digits do that
    }
    if (s.isEmpty())
        return s;

    // Erhua: a bare "r" after a tone digit.
    if (s.size() >= 3 && s.back() == u'r' && endsSyllable(s.at(s.size() - 2))) {
        const qsizetype digit = s.size() - 2;
        qsizetype start = digit;
        while (start > 0 && !endsSyllable(s.at(start - 1)))
            --start;
        // The toned run may hold digitless syllables before this one ("hua4hua4r" has none);
        // the rhyme change only touches the end of the run, which is this syllable's end.
        const QString run = s.mid(start, digit - start);
        return s.left(start) + erhuaRhyme(run) + s.at(digit) + u'r';
    }
    if (!endsSyllable(s.back()))
        s += u'5';
    return s;
}

bool isErhuaInput(const QString &input)
{
    return input.size() >= 3 && input.back() == u'r' && endsSyllable(input.at(input.size() - 2));
}

} // namespace kivora
