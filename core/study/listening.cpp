// SPDX-License-Identifier: GPL-3.0-or-later
#include "listening.h"

#include <algorithm>

namespace kivora {

namespace {
// The digit that ends a written syllable: its tone, or 5 or 0 for the
// neutral one; not the quizzes' tone digit (pinyin.h), which is 1 to 4.
bool endsSyllable(QChar c)
{
    return c >= u'0' && c <= u'5';
}

// Two-letter initials first, so that "zhang" gives "ang", not "hang".
QString finalOf(const QString &syllable)
{
    static const char *const initials[] = {"zh", "ch", "sh", "b", "p", "m", "f", "d", "t", "n", "l", "g",
                                           "k",  "h",  "j",  "q", "x", "r", "z", "c", "s", "y", "w"};
    for (const char *i : initials) {
        const QLatin1StringView initial(i);
        if (syllable.startsWith(initial) && syllable.size() > initial.size())
            return syllable.mid(initial.size());
    }
    return syllable;
}

void shuffle(std::vector<int> &v, RandomSource &rng)
{
    for (int i = int(v.size()) - 1; i > 0; --i)
        std::swap(v[size_t(i)], v[size_t(randomInt(rng, i, 0))]);
}

// The vowel of one syllable (letters only, ü already in place) that carries
// the tone mark: a or e, the o of ou, else the last vowel.
qsizetype markedVowel(const QString &syllable)
{
    const QString lower = syllable.toLower();
    for (const QChar v : {u'a', u'e'})
        if (const qsizetype at = lower.indexOf(v); at >= 0)
            return at;
    if (const qsizetype at = lower.indexOf(QLatin1StringView("ou")); at >= 0)
        return at;
    for (qsizetype at = lower.size() - 1; at >= 0; --at)
        if (QStringView(u"iouü").contains(lower.at(at)))
            return at;
    return -1;
}

QChar withTone(QChar vowel, int tone)
{
    static const struct {
        char16_t bare;
        char16_t marked[4];
    } table[] = {
        {u'a', {u'ā', u'á', u'ǎ', u'à'}}, {u'e', {u'ē', u'é', u'ě', u'è'}}, {u'i', {u'ī', u'í', u'ǐ', u'ì'}},
        {u'o', {u'ō', u'ó', u'ǒ', u'ò'}}, {u'u', {u'ū', u'ú', u'ǔ', u'ù'}}, {u'ü', {u'ǖ', u'ǘ', u'ǚ', u'ǜ'}},
        {u'A', {u'Ā', u'Á', u'Ǎ', u'À'}}, {u'E', {u'Ē', u'É', u'Ě', u'È'}}, {u'O', {u'Ō', u'Ó', u'Ǒ', u'Ò'}},
    };
    for (const auto &row : table)
        if (vowel == QChar(row.bare))
            return QChar(row.marked[tone - 1]);
    return vowel;
}

std::vector<Sound> tableSounds(const Content &content)
{
    std::vector<Sound> sounds(size_t(termCount) + 1);
    for (int t = 1; t <= termCount; ++t)
        sounds[size_t(t)] = soundOf(content.term(t).pinyin);
    return sounds;
}

TermChoices choose(int tkey, const std::vector<bool> &inSet, const std::vector<Sound> &sounds, const Content &content,
                   RandomSource &rng)
{
    const Sound &own = sounds.at(size_t(tkey));
    // Candidates by how hard they are to tell from the term, hardest first.
    enum { OtherTones, SameFirst, SameFinal, InSet, Anywhere, Tiers };
    std::array<std::vector<int>, Tiers> tiers;
    for (int t = 1; t <= termCount; ++t) {
        const Sound &s = sounds[size_t(t)];
        if (t == tkey || s.exact == own.exact)
            continue; // the term itself, or one that could not be told from it
        if (s.toneless == own.toneless)
            tiers[OtherTones].push_back(t);
        else if (s.first == own.first)
            tiers[SameFirst].push_back(t);
        else if (s.final == own.final)
            tiers[SameFinal].push_back(t);
        else if (inSet[size_t(t)])
            tiers[InSet].push_back(t);
        else
            tiers[Anywhere].push_back(t);
    }

    std::vector<int> picked{tkey};
    QStringList shown{content.termWritten(tkey)};
    for (auto &tier : tiers) {
        shuffle(tier, rng);
        for (int t : tier) {
            if (picked.size() == 4)
                break;
            const QString written = content.termWritten(t);
            if (shown.contains(written))
                continue; // two pictures alike
            picked.push_back(t);
            shown.append(written);
        }
    }
    TermChoices out{};
    const auto order = randomSample(rng, 3, 0, 4, true);
    for (int o = 0; o < 4; ++o) {
        const size_t from = size_t(order ? (*order)[size_t(o)] : o);
        out[size_t(o)] = from < picked.size() ? picked[from] : 0;
    }
    return out;
}

std::vector<bool> membership(const std::vector<int> &set)
{
    std::vector<bool> in(size_t(termCount) + 1, false);
    for (int t : set)
        if (t >= 1 && t <= termCount)
            in[size_t(t)] = true;
    return in;
}
} // namespace

Sound soundOf(const QString &pinyin)
{
    Sound s;
    s.exact = pinyin.trimmed().toLower();
    s.exact.remove(u' ');
    s.exact.replace(u'ü', u'v');
    bool firstDone = false;
    for (QChar c : std::as_const(s.exact)) {
        if (endsSyllable(c)) {
            firstDone = true;
            continue;
        }
        s.toneless.append(c);
        if (!firstDone)
            s.first.append(c);
    }
    s.final = finalOf(s.first);
    return s;
}

QString toneMarked(const QString &pinyin)
{
    QString out;
    QString syllable;
    const auto flush = [&](int tone) {
        if (tone >= 1 && tone <= 4)
            if (const qsizetype at = markedVowel(syllable); at >= 0)
                syllable[at] = withTone(syllable.at(at), tone);
        out += syllable;
        syllable.clear();
    };
    for (QChar c : pinyin) {
        if (endsSyllable(c))
            flush(c.digitValue());
        else
            syllable.append(c == u'v' ? QChar(u'ü') : c == u'V' ? QChar(u'Ü') : c);
    }
    flush(0);
    return out;
}

TermChoices listeningChoices(int tkey, const std::vector<int> &set, const Content &content, RandomSource &rng)
{
    return choose(tkey, membership(set), tableSounds(content), content, rng);
}

std::vector<TermChoices> listeningChoiceSets(const std::vector<int> &set, const Content &content, RandomSource &rng)
{
    const std::vector<Sound> sounds = tableSounds(content);
    const std::vector<bool> in = membership(set);
    std::vector<TermChoices> out;
    out.reserve(set.size());
    for (int t : set)
        out.push_back(t >= 1 && t <= termCount ? choose(t, in, sounds, content, rng) : TermChoices{});
    return out;
}

} // namespace kivora
