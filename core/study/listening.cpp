// SPDX-License-Identifier: GPL-3.0-or-later
#include "listening.h"

#include "core/content/pinyin.h"

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>

namespace kivora {

namespace {
// The digit that ends a written syllable: its tone, or 5 or 0 for the
// neutral one; not the quizzes' tone digit (pinyin.h), which is 1 to 4.
bool endsSyllable(QChar c)
{
    return c >= u'0' && c <= u'5';
}

// Spelled initials and finals, the longer first so that "zhang" is zh-ang.
constexpr std::array<const char16_t *, 23> spelledInitials = {u"zh", u"ch", u"sh", u"b", u"p", u"m", u"f", u"d",
                                                              u"t",  u"n",  u"l",  u"g", u"k", u"h", u"j", u"q",
                                                              u"x",  u"r",  u"z",  u"c", u"s", u"y", u"w"};
constexpr std::array<const char16_t *, 37> spelledFinals = {
    u"iang", u"iong", u"uang", u"ueng", u"ang", u"eng", u"ing", u"ong", u"ian", u"iao", u"uai", u"uan", u"van",
    u"ai",   u"ei",   u"ao",   u"ou",   u"an",  u"en",  u"in",  u"un",  u"vn",  u"ia",  u"ie",  u"iu",  u"ua",
    u"uo",   u"ui",   u"ve",   u"ue",   u"er",  u"a",   u"o",   u"e",   u"i",   u"u",   u"v"};

bool isVowel(QChar c)
{
    return QStringView(u"aeiouv").contains(c);
}

// Splits a run of letters with no tone digit inside into syllables, onto
// `out`; false when no split uses up the whole run. An r that no vowel
// follows is the erhua of the syllable before it.
bool splitRun(QStringView run, std::vector<Syllable> &out)
{
    if (run.isEmpty())
        return true;
    if (run.front() == u'r' && !out.empty() && !out.back().rhotic && (run.size() == 1 || !isVowel(run.at(1)))) {
        out.back().rhotic = true;
        if (splitRun(run.mid(1), out))
            return true;
        out.back().rhotic = false;
    }
    QStringView initial;
    for (const char16_t *i : spelledInitials)
        if (run.startsWith(QStringView(i))) {
            initial = QStringView(i);
            break;
        }
    const QStringView rest = run.mid(initial.size());
    for (const char16_t *f : spelledFinals) {
        const QStringView final(f);
        if (!rest.startsWith(final) || (final == u"er" && !initial.isEmpty()))
            continue;
        out.push_back({initial.toString(), final.toString()});
        if (splitRun(rest.mid(final.size()), out))
            return true;
        out.pop_back();
    }
    return false;
}

bool isNear(const QString &a, const QString &b)
{
    // Aspirated and plain, retroflex and flat, n and l, -n and -ng, i and ü.
    static const char16_t *const pairs[][2] = {
        {u"b", u"p"},    {u"d", u"t"},    {u"g", u"k"},     {u"j", u"q"},      {u"zh", u"ch"},    {u"z", u"c"},
        {u"zh", u"z"},   {u"ch", u"c"},   {u"sh", u"s"},    {u"n", u"l"},      {u"l", u"r"},      {u"f", u"h"},
        {u"an", u"ang"}, {u"en", u"eng"}, {u"in", u"ing"},  {u"ian", u"iang"}, {u"uan", u"uang"}, {u"uen", u"ueng"},
        {u"i", u"v"},    {u"ie", u"ve"},  {u"ian", u"van"}, {u"in", u"vn"}};
    for (const auto &p : pairs)
        if ((a == p[0] && b == p[1]) || (a == p[1] && b == p[0]))
            return true;
    return false;
}

// The spelling as heard (see Syllable).
void fold(Syllable &s)
{
    QString &i = s.initial;
    QString &f = s.final;
    if (i == u"y") {
        i.clear();
        if (f.startsWith(u'u'))
            f[0] = u'v';
        else if (f == u"ou")
            f = QStringLiteral("iou");
        else if (!f.startsWith(u'i'))
            f.prepend(u'i');
        return;
    }
    if (i == u"w") {
        i.clear();
        if (f != u"u")
            f.prepend(u'u'); // wa is ua, wei uei, weng ueng
        return;
    }
    if ((i == u"j" || i == u"q" || i == u"x") && f.startsWith(u'u'))
        f[0] = u'v';
    if (f == u"iu")
        f = QStringLiteral("iou");
    else if (f == u"ui")
        f = QStringLiteral("uei");
    else if (f == u"un")
        f = QStringLiteral("uen");
    else if (f == u"ue")
        f = QStringLiteral("ve");
    else if (f == u"i" && (i == u"zh" || i == u"ch" || i == u"sh" || i == u"r" || i == u"z" || i == u"c" || i == u"s"))
        f = QStringLiteral("ɨ"); // the initial gives it its colour
}

// One syllable's distance from another, an initial or a final told from
// another by `equal` and `alike`.
template <typename S, typename Equal, typename Alike>
int syllableDistance(const S &a, const S &b, Equal equal, Alike alike)
{
    int d = 0;
    if (!equal(a.initial, b.initial))
        d += alike(a.initial, b.initial) ? soundStep::near : soundStep::far;
    if (!equal(a.final, b.final))
        d += alike(a.final, b.final) ? soundStep::near : soundStep::far;
    else if (a.rhotic != b.rhotic)
        d += soundStep::near;
    if (a.tone != b.tone)
        d += soundStep::tone;
    return d;
}

// The fewest steps from one row of syllables to another, a syllable inserted
// or dropped anywhere costing a whole syllable.
template <typename S, typename Cost> int alignedDistance(const std::vector<S> &x, const std::vector<S> &y, Cost cost)
{
    std::array<int, 16> fixed;
    std::vector<int> grown;
    int *row = fixed.data();
    if (y.size() >= fixed.size()) {
        grown.resize(y.size() + 1);
        row = grown.data();
    }
    for (size_t j = 0; j <= y.size(); ++j)
        row[j] = int(j) * soundStep::syllable;
    for (size_t i = 1; i <= x.size(); ++i) {
        int diagonal = row[0];
        row[0] = int(i) * soundStep::syllable;
        for (size_t j = 1; j <= y.size(); ++j) {
            const int next = std::min(
                {row[j] + soundStep::syllable, row[j - 1] + soundStep::syllable, diagonal + cost(x[i - 1], y[j - 1])});
            diagonal = row[j];
            row[j] = next;
        }
    }
    return row[y.size()];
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

// The table's sounds with every initial and final numbered, so that the
// choices compare each term with all others without comparing text.
class TableSounds {
public:
    explicit TableSounds(const Content &content) : terms_(size_t(termCount) + 1)
    {
        for (int t = 1; t <= termCount; ++t)
            for (const Syllable &s : soundOf(content.term(t).pinyin).syllables)
                terms_[size_t(t)].push_back({number(s.initial), number(s.final), s.tone, s.rhotic});
        const size_t n = parts_.size();
        near_.resize(n * n);
        for (size_t a = 0; a < n; ++a)
            for (size_t b = 0; b < n; ++b)
                near_[a * n + b] = isNear(parts_[a], parts_[b]) ? 1 : 0;
    }

    struct Coded {
        int initial = 0, final = 0, tone = 0;
        bool rhotic = false;
        bool operator==(const Coded &) const = default;
    };
    const std::vector<Coded> &of(int tkey) const { return terms_.at(size_t(tkey)); }

    int distance(int a, int b) const
    {
        return alignedDistance(of(a), of(b), [this](const Coded &x, const Coded &y) {
            return syllableDistance(
                x, y, [](int p, int q) { return p == q; },
                [this](int p, int q) { return bool(near_[size_t(p) * parts_.size() + size_t(q)]); });
        });
    }

    // The same syllables in other tones: 买 and 卖, 眼镜 and 眼睛.
    bool otherTones(int a, int b) const
    {
        const std::vector<Coded> &x = of(a);
        const std::vector<Coded> &y = of(b);
        if (x.size() != y.size())
            return false;
        for (size_t i = 0; i < x.size(); ++i)
            if (x[i].initial != y[i].initial || x[i].final != y[i].final || x[i].rhotic != y[i].rhotic)
                return false;
        return true;
    }

private:
    int number(const QString &part)
    {
        const auto [at, added] = numbers_.try_emplace(part, int(parts_.size()));
        if (added)
            parts_.push_back(part);
        return at->second;
    }

    std::vector<std::vector<Coded>> terms_;
    std::map<QString, int> numbers_;
    std::vector<QString> parts_;
    std::vector<char> near_;
};

TermChoices choose(int tkey, const TableSounds &sounds, const Content &content, RandomSource &rng)
{
    const std::vector<TableSounds::Coded> &own = sounds.of(tkey);
    // A learner who counts syllables must not find the answer that way, so
    // terms of the same length come first, the nearest to the ear among them.
    // A random allowance of up to a near step mixes terms that are about as
    // close, so one term does not always bring the same three.
    enum Tier { OtherTones, SameLength, OtherLength };
    struct Candidate {
        Tier tier;
        double distance;
        int tkey;
    };
    std::vector<Candidate> candidates;
    candidates.reserve(size_t(termCount));
    for (int t = 1; t <= termCount; ++t) {
        if (t == tkey || sounds.of(t) == own)
            continue; // the term itself, or one that could not be told from it (坐/做)
        const Tier tier = sounds.otherTones(t, tkey)          ? OtherTones
                          : sounds.of(t).size() == own.size() ? SameLength
                                                              : OtherLength;
        candidates.push_back({tier, sounds.distance(tkey, t) + soundStep::near * rng.next(), t});
    }
    std::sort(candidates.begin(), candidates.end(), [](const Candidate &a, const Candidate &b) {
        return std::tie(a.tier, a.distance, a.tkey) < std::tie(b.tier, b.distance, b.tkey);
    });

    std::vector<int> picked{tkey};
    QStringList shown{content.termWritten(tkey)};
    for (const Candidate &c : candidates) {
        if (picked.size() == 4)
            break;
        const QString written = content.termWritten(c.tkey);
        if (shown.contains(written))
            continue; // two pictures alike
        if (std::any_of(picked.begin() + 1, picked.end(), [&](int p) { return sounds.of(p) == sounds.of(c.tkey); }))
            continue; // 坐 and 做 side by side, for 作 or 错
        picked.push_back(c.tkey);
        shown.append(written);
    }
    TermChoices out{};
    const auto order = randomSample(rng, 3, 0, 4, true);
    for (int o = 0; o < 4; ++o) {
        const size_t from = size_t(order ? (*order)[size_t(o)] : o);
        out[size_t(o)] = from < picked.size() ? picked[from] : 0;
    }
    return out;
}

} // namespace

Sound soundOf(const QString &pinyin)
{
    Sound s;
    const QString text = looseReading(pinyin, LooseCase | LooseSpaces | LooseWidth | LooseUmlaut);
    // Runs of letters, each ended by a tone digit, an apostrophe or the end.
    QString run;
    const auto endRun = [&](int tone) {
        const size_t before = s.syllables.size();
        if (!splitRun(run, s.syllables)) {
            s.syllables.resize(before); // not pinyin: one syllable as written
            s.syllables.push_back({QString(), run});
        }
        if (s.syllables.size() > before && tone > 0)
            s.syllables.back().tone = tone;
        s.exact += run;
        if (tone > 0)
            s.exact += QChar(u'0' + tone);
        run.clear();
    };
    for (QChar c : text) {
        if (endsSyllable(c))
            endRun(c == u'0' || c == u'5' ? 0 : c.digitValue());
        else if (c == u'\'' || c == u'\u2019')
            endRun(0);
        else
            run.append(c);
    }
    if (!run.isEmpty())
        endRun(0);
    for (Syllable &syllable : s.syllables)
        fold(syllable);

    return s;
}

int soundDistance(const Sound &a, const Sound &b)
{
    return alignedDistance(a.syllables, b.syllables, [](const Syllable &x, const Syllable &y) {
        return syllableDistance(x, y, std::equal_to<QString>(), isNear);
    });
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

TermChoices listeningChoices(int tkey, const Content &content, RandomSource &rng)
{
    return choose(tkey, TableSounds(content), content, rng);
}

std::vector<TermChoices> listeningChoiceSets(const std::vector<int> &set, const Content &content, RandomSource &rng)
{
    const TableSounds sounds(content);
    std::vector<TermChoices> out;
    out.reserve(set.size());
    for (int t : set)
        out.push_back(t >= 1 && t <= termCount ? choose(t, sounds, content, rng) : TermChoices{});
    return out;
}

} // namespace kivora
