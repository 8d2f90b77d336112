// SPDX-License-Identifier: GPL-3.0-or-later
// A small pitch tracker for the voice's PCM, shared by the speech tests and the
// voice's figures (bench/bench_voice_figures.cpp).
#pragma once

#include "core/speech/contour.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace kivora::pitch {

inline std::vector<double> samples(const QByteArray &pcm)
{
    std::vector<double> s(size_t(pcm.size()) / 2);
    const auto *p = reinterpret_cast<const int16_t *>(pcm.constData());
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = p[i] / 32768.0;
    return s;
}

// One pitch value per 10 ms frame, 0 where the frame is unvoiced: the
// autocorrelation of a Hann-windowed 40 ms frame divided by the window's own
// (so that a long lag is not marked down for its shorter overlap), its best
// lag between 60 and 250 Hz (the voice is a man's, 80 to 120 Hz). The taper
// lets a fast fall through: the middle of the frame, where the periods still
// line up, counts most; a plain 40 ms window lost the falling tone's vowel
// once it fell about an octave in a syllable, as a teacher's does.
inline std::vector<double> pitchTrack(const std::vector<double> &s, int rate)
{
    const size_t win = size_t(rate) * 40 / 1000, hop = size_t(rate) / 100;
    constexpr double voicing = 0.45; // the figure a voiced frame reaches at least
    const size_t minLag = size_t(rate) / 250, maxLag = size_t(rate) / 60;
    double peak = 0;
    for (double v : s)
        peak = std::max(peak, std::abs(v));
    std::vector<double> hann(win), windowAc(maxLag + 2, 0.0);
    for (size_t i = 0; i < win; ++i)
        hann[i] = 0.5 - 0.5 * std::cos(2 * 3.14159265358979 * (double(i) + 0.5) / double(win));
    for (size_t lag = 0; lag <= maxLag + 1; ++lag)
        for (size_t i = 0; i + lag < win; ++i)
            windowAc[lag] += hann[i] * hann[i + lag];
    std::vector<double> f0, x(win);
    for (size_t start = 0; start + win < s.size(); start += hop) {
        double mean = 0, energy = 0;
        for (size_t i = 0; i < win; ++i)
            mean += s[start + i];
        mean /= double(win);
        for (size_t i = 0; i < win; ++i) {
            energy += s[start + i] * s[start + i];
            x[i] = (s[start + i] - mean) * hann[i];
        }
        const double rms = std::sqrt(energy / double(win));
        double r0 = 0;
        for (size_t i = 0; i < win; ++i)
            r0 += x[i] * x[i];
        std::vector<double> r(maxLag + 2, 0.0);
        for (size_t lag = minLag; lag <= maxLag + 1 && r0 > 0; ++lag) {
            double xy = 0;
            for (size_t i = 0; i + lag < win; ++i)
                xy += x[i] * x[i + lag];
            r[lag] = xy / r0 / (windowAc[lag] / windowAc[0]);
        }
        double best = 0;
        size_t bestLag = 0;
        for (size_t lag = minLag + 1; lag <= maxLag; ++lag) {
            if (r[lag] > best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) {
                best = r[lag];
                bestLag = lag;
            }
        }
        // The first strong peak, so that a doubled period is not taken for the pitch.
        for (size_t lag = minLag + 1; lag <= maxLag; ++lag) {
            if (r[lag] >= 0.85 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) {
                bestLag = lag;
                break;
            }
        }
        if (rms < 0.04 * peak || best < voicing || bestLag == 0) {
            f0.push_back(0);
            continue;
        }
        const double a = r[bestLag - 1], b = r[bestLag], c = r[bestLag + 1];
        const double denom = a - 2 * b + c;
        const double shift = denom != 0 ? 0.5 * (a - c) / denom : 0;
        f0.push_back(double(rate) / (double(bestLag) + shift));
    }
    return f0;
}

// Voiced stretches of at least 80 ms (a syllable's vowel, not an r's tail), gaps up to 20 ms bridged; frames an
// octave or so off the stretch's median (a fricative's edge) left out.
inline std::vector<std::vector<double>> voicedStretches(const std::vector<double> &f0)
{
    std::vector<std::vector<double>> out;
    std::vector<double> cur;
    const auto close = [&] {
        if (cur.size() >= 8) {
            std::vector<double> sorted = cur;
            std::nth_element(sorted.begin(), sorted.begin() + std::ptrdiff_t(sorted.size() / 2), sorted.end());
            const double median = sorted[sorted.size() / 2];
            std::erase_if(cur, [&](double v) { return std::abs(12 * std::log2(v / median)) > 6; });
            if (cur.size() >= 8)
                out.push_back(cur);
        }
        cur.clear();
    };
    size_t gap = 0;
    for (double v : f0) {
        if (v > 0) {
            cur.push_back(v);
            gap = 0;
        } else if (!cur.empty() && ++gap > 2) {
            close();
        }
    }
    close();
    return out;
}

// The voiced frames of each syllable, by where the voice says it is heard (a
// frame counts where its middle falls); frames an octave or so off the
// syllable's median (a consonant's edge) left out.
inline std::vector<std::vector<double>> syllableStretches(const std::vector<double> &f0,
                                                          const QList<SyllableSpan> &spans, int rate)
{
    const qsizetype hop = rate / 100, middle = rate * 20 / 1000;
    std::vector<std::vector<double>> out;
    for (const SyllableSpan &span : spans) {
        std::vector<double> v;
        for (size_t i = 0; i < f0.size(); ++i) {
            const qsizetype at = qsizetype(i) * hop + middle;
            if (at >= span.from && at < span.to && f0[i] > 0)
                v.push_back(f0[i]);
        }
        if (!v.empty()) {
            std::vector<double> sorted = v;
            std::nth_element(sorted.begin(), sorted.begin() + std::ptrdiff_t(sorted.size() / 2), sorted.end());
            const double median = sorted[sorted.size() / 2];
            std::erase_if(v, [&](double f) { return std::abs(12 * std::log2(f / median)) > 6; });
        }
        out.push_back(v);
    }
    return out;
}

inline double mean(const std::vector<double> &v, size_t from, size_t to)
{
    double sum = 0;
    for (size_t i = from; i < to; ++i)
        sum += v[i];
    return sum / double(to - from);
}

// rise, fall, level or dip, in semitones between the first, lowest and last
// fifths of the stretch (its outer frames left out: consonants bend them).
inline QString contour(const std::vector<double> &stretch)
{
    std::vector<double> v(stretch.begin() + 1, stretch.end() - 1);
    std::vector<double> st(v.size());
    for (size_t i = 0; i < v.size(); ++i)
        st[i] = 12 * std::log2(v[i] / 100.0);
    const size_t n = st.size(), part = std::max<size_t>(1, n / 5);
    const double begin = mean(st, 0, part), end = mean(st, n - part, n);
    // A dip stays low or sinks first and turns up late; a rise climbs from its start.
    double low = 1e9;
    size_t lowAt = 0;
    for (size_t i = 0; i + part <= n; ++i) {
        const double m = mean(st, i, i + part);
        if (m < low - 0.05) {
            low = m;
            lowAt = i;
        }
    }
    if (end - low > 1.0 && lowAt + part / 2 >= n / 4)
        return QStringLiteral("dip");
    if (end - begin > 1.5)
        return QStringLiteral("rise");
    if (begin - end > 1.5)
        return QStringLiteral("fall");
    return QStringLiteral("level");
}

// Each stretch's contour, where a level stretch well under the term's top is
// the low one: a half third or a neutral tone.
inline QStringList contours(const std::vector<std::vector<double>> &stretches)
{
    QStringList got;
    for (const auto &s : stretches)
        got << contour(s);
    double top = 0;
    for (const auto &s : stretches)
        top = std::max(top, *std::max_element(s.begin(), s.end()));
    for (size_t i = 0; i < stretches.size(); ++i) {
        const auto &s = stretches[i];
        const double average = mean(s, 0, s.size());
        if (got[qsizetype(i)] == QLatin1String("level") && 12 * std::log2(top / average) > 2.5)
            got[qsizetype(i)] = QStringLiteral("low");
    }
    return got;
}

inline QString describe(const std::vector<std::vector<double>> &stretches)
{
    QStringList parts;
    for (const auto &s : stretches) {
        QStringList hz;
        for (double v : s)
            hz << QString::number(qRound(v));
        parts << contour(s) + QStringLiteral(" [") + hz.join(u' ') + u']';
    }
    return parts.join(QStringLiteral(" | "));
}

inline double semitones(double from, double to)
{
    return 12 * std::log2(to / from);
}

// How far a falling stretch falls: its highest 30 ms in the first two fifths
// against its lowest 30 ms in the last two.
inline double fallOf(const std::vector<double> &v)
{
    const size_t n = v.size();
    double high = 0, low = 1e9;
    for (size_t i = 0; i + 3 <= n; ++i) {
        const double m = mean(v, i, i + 3);
        if (i < n * 2 / 5)
            high = std::max(high, m);
        if (i + 3 > n * 3 / 5)
            low = std::min(low, m);
    }
    return semitones(low, high);
}

// The pitch at the end of a term's voicing: its last 30 ms voiced, a
// tracker's octave slip left out.
inline double endPitch(const std::vector<double> &f0)
{
    std::vector<double> tail;
    for (double v : f0)
        if (v > 0)
            tail.push_back(v);
    if (tail.size() < 6)
        return 0;
    tail.erase(tail.begin(), tail.end() - 6);
    std::sort(tail.begin(), tail.end());
    const double median = (tail[2] + tail[3]) / 2;
    return median;
}

// endPitch() with the tracker's 10 ms frames laid four ways over the samples
// (shifted by a quarter frame each), the median of the four: one grid alone
// moves a falling tail's figure by half a semitone either way.
inline double endPitchAnyGrid(const std::vector<double> &s, int rate)
{
    std::vector<double> ends;
    for (int k = 0; k < 4; ++k) {
        const size_t shift = size_t(rate) / 100 * size_t(k) / 4;
        if (shift >= s.size())
            break;
        const double e = endPitch(pitchTrack(std::vector<double>(s.begin() + std::ptrdiff_t(shift), s.end()), rate));
        if (e > 0)
            ends.push_back(e);
    }
    if (ends.empty())
        return 0;
    std::sort(ends.begin(), ends.end());
    return (ends[(ends.size() - 1) / 2] + ends[ends.size() / 2]) / 2;
}

} // namespace kivora::pitch
