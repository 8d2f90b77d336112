// SPDX-License-Identifier: GPL-3.0-or-later
#include "contour.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace kivora {

QList<int> inputTones(const QString &input)
{
    QList<int> out;
    int groups = 0;
    bool inVowels = false;
    for (const QChar c : input) {
        if (c >= u'1' && c <= u'5') {
            for (int i = 1; i < groups; ++i)
                out << 0;
            out << (c == u'5' ? 0 : c.digitValue());
            groups = 0;
            inVowels = false;
            continue;
        }
        const bool vowel = QStringLiteral("aeiouv").contains(c);
        if (vowel && !inVowels)
            ++groups;
        inVowels = vowel;
    }
    for (int i = 0; i < groups; ++i)
        out << 0;
    return out;
}

Phone::Kind phoneKind(const char *name)
{
    if (!name || !*name)
        return Phone::Other;
    if (std::strchr("aA@Eeiouy", *name))
        return Phone::Vowel;
    if (*name == '_')
        return Phone::Pause;
    if (!std::strcmp(name, "n") || !std::strcmp(name, "N"))
        return Phone::Coda;
    if (!std::strcmp(name, "r"))
        return Phone::R;
    return Phone::Other;
}

namespace {

// How far into a syllable its pitch starts to move: a fall early, as the voice
// holds the tone's top for its first half, so that the deeper fall runs
// evenly; a rise later, where the voice's own rise has begun.
constexpr double Bend = 0.1;
constexpr double RiseBend = 0.3;

// A stretch of input samples read at a rate going from 1 at bend to endRate
// at to (below 1: lower, above: higher), then to holdRate at hold (the end
// of an erhua r, or to).
struct RateRamp {
    double bend, to, hold;
    double endRate, holdRate;
};

} // namespace

QList<SyllableSpan> syllableSpans(const QList<Phone> &phones, qsizetype samples)
{
    std::vector<qsizetype> vowels;
    for (qsizetype i = 0; i < phones.size(); ++i)
        if (phones[i].kind == Phone::Vowel)
            vowels.push_back(i);
    const auto at = [&](qsizetype i) {
        return i < phones.size() ? std::clamp<qsizetype>(phones[i].sample, 0, samples) : samples;
    };
    QList<SyllableSpan> spans;
    for (size_t k = 0; k < vowels.size(); ++k) {
        // To the next syllable's onset or a pause: a nasal right after the
        // vowel is this syllable's coda, unless nothing else comes before the
        // next vowel ("hai3nan2" has no coda, "an1jing4" has).
        qsizetype next = vowels[k] + 1;
        const qsizetype stop = k + 1 < vowels.size() ? vowels[k + 1] : phones.size();
        if (next + 1 < stop && phones[next].kind == Phone::Coda)
            ++next;
        if (k + 1 == vowels.size())
            while (next < stop && phones[next].kind != Phone::Pause)
                ++next;
        qsizetype r = vowels[k] + 1;
        while (r < next && phones[r].kind != Phone::R)
            ++r;
        spans.append({at(vowels[k]), at(next), at(r)});
    }
    return spans;
}

namespace {

// The stretch of one syllable to read faster or slower, if any; next is the
// following syllable's tone (-1 at the end).
std::optional<RateRamp> rampFor(const SyllableSpan &span, int tone, int next)
{
    const double from = double(span.from), r = double(span.r), to = double(span.to);
    if (r <= from + 1)
        return std::nullopt;
    // A rising tone rises 1.5 semitones further to its end; after a level or
    // rising vowel an erhua r, which the voice lets drop 3 semitones under
    // it, is read ever faster back up to where the vowel ended. (A third
    // tone's r may stay low: that tone ends low in a phrase.)
    if (tone == 1 || tone == 2) {
        const double rise = tone == 2 ? std::exp2(RiseLift / 12) : 1.0;
        const double lift = r < to ? std::exp2(ErhuaLift / 12) : 1.0;
        if (rise == 1.0 && lift == 1.0)
            return std::nullopt;
        return RateRamp{tone == 2 ? from + RiseBend * (r - from) : r, r, to, rise, rise * lift};
    }
    if (tone != 4)
        return std::nullopt;
    // An erhua r is brought back up as it goes: the voice lets it fall on
    // below its vowel, so it keeps the pitch its vowel ends on.
    const double semitones = next == 4 ? HalfFallDeepening : FallDeepening;
    return RateRamp{from + Bend * (r - from), r, to, std::exp2(-semitones / 12), 1.0};
}

// The stretches to read faster or slower, syllable by syllable, in order.
std::vector<RateRamp> rampsFor(const QList<SyllableSpan> &spans, const QList<int> &tones)
{
    std::vector<RateRamp> ramps;
    for (qsizetype k = 0; k < spans.size(); ++k)
        if (const auto ramp = rampFor(spans[k], tones[k], k + 1 < tones.size() ? tones[k + 1] : -1))
            ramps.push_back(*ramp);
    return ramps;
}

// Reads the PCM at the ramps' rates; each phone moves to where it now starts.
void resample(QByteArray &pcm, QList<Phone> &phones, const std::vector<RateRamp> &ramps)
{
    const qsizetype n = pcm.size() / qsizetype(sizeof(int16_t));
    const auto *in = reinterpret_cast<const int16_t *>(pcm.constData());
    std::vector<int16_t> out;
    out.reserve(size_t(n) + size_t(n) / 4);
    size_t at = 0;    // the ramp the reading position is in or before
    qsizetype ph = 0; // the next phone to move to where it now starts
    for (double u = 0; u < double(n - 1);) {
        for (; ph < phones.size() && double(phones[ph].sample) <= u; ++ph)
            phones[ph].sample = qsizetype(out.size());
        const auto i = qsizetype(u);
        const double f = u - double(i);
        out.push_back(int16_t(std::lround((1 - f) * in[i] + f * in[i + 1])));
        while (at < ramps.size() && u >= std::max(ramps[at].to, ramps[at].hold))
            ++at;
        double rate = 1;
        if (at < ramps.size() && u > ramps[at].bend) {
            const RateRamp &l = ramps[at];
            rate = u < l.to ? 1 + (l.endRate - 1) * (u - l.bend) / (l.to - l.bend)
                            : l.endRate + (l.holdRate - l.endRate) * (u - l.to) / (l.hold - l.to);
        }
        u += rate;
    }
    out.push_back(in[n - 1]);
    for (; ph < phones.size(); ++ph)
        phones[ph].sample = qsizetype(out.size());
    pcm = QByteArray(reinterpret_cast<const char *>(out.data()), qsizetype(out.size() * sizeof(int16_t)));
}

} // namespace

void shapeTones(QByteArray &pcm, QList<Phone> &phones, const QList<int> &tones)
{
    const qsizetype n = pcm.size() / qsizetype(sizeof(int16_t));
    const QList<SyllableSpan> spans = syllableSpans(phones, n);
    if (spans.size() != tones.size() || n < 2)
        return;
    const std::vector<RateRamp> ramps = rampsFor(spans, tones);
    if (!ramps.empty())
        resample(pcm, phones, ramps);
}

} // namespace kivora
