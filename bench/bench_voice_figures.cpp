// SPDX-License-Identifier: GPL-3.0-or-later
// The voice of all 517 terms as the program synthesizes it, measured:
// - the lead-in of each PCM: ms before the first sample above ±64;
// - each toned syllable's contour (pitch by the speech tests' autocorrelation
//   tracker, the syllable where the voice's phoneme events put it), against
//   its tone: 1 level, 2 rise, 3 dip or low (rise before another third), 4 fall;
// - how far a lone fourth tone falls, and a fourth tone before another fourth;
// - each erhua r against the end of its vowel.
//   ./bench_voice_figures [--terms]     (--terms: one line a term)
//   ./bench_voice_figures --wav DIR PINYIN...   writes each as DIR/PINYIN.wav, for
//                                               listening and other trackers
#include "core/content/content.h"
#include "core/speech/contour.h"
#include "core/speech/speechinput.h"
#include "core/speech/synthesizer.h"
#include "tests/speech/pitchtrack.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

using namespace kivora;
using namespace kivora::pitch;

namespace {

// Accepted contour names per tone: 1 needs level, 2 rise or dip, 3 before another third must rise,
// otherwise dip or low, or rise when it ends the term; 4 needs fall; any other tone value passes.
bool rightFor(int tone, int next, bool last, const QString &heard)
{
    switch (tone) {
    case 1:
        return heard == QLatin1String("level");
    case 2:
        return heard == QLatin1String("rise") || heard == QLatin1String("dip");
    case 3:
        if (next == 3)
            return heard == QLatin1String("rise");
        return heard == QLatin1String("dip") || heard == QLatin1String("low") ||
               (last && heard == QLatin1String("rise"));
    case 4:
        return heard == QLatin1String("fall");
    default:
        return true;
    }
}

// Writes a 44-byte RIFF header for mono 16-bit PCM before the samples: format 1, one channel, byte
// rate rate*2 (22050 Hz gives 44100), block align 2; returns true only when every byte was
// written.
bool writeWav(const QString &path, const QByteArray &pcm, int rate)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // Little-endian, least significant byte first, as RIFF requires.
    const auto le = [](quint32 v, int bytes) {
        QByteArray b;
        for (int i = 0; i < bytes; ++i)
            b.append(char(v >> (8 * i)));
        return b;
    };
    const auto le32 = [&](quint32 v) { return le(v, 4); };
    const auto le16 = [&](quint32 v) { return le(v, 2); };
    QByteArray h = "RIFF" + le32(quint32(36 + pcm.size())) + "WAVEfmt " + le32(16) + le16(1) + le16(1) +
                   le32(quint32(rate)) + le32(quint32(rate * 2)) + le16(2) + le16(16) + "data" +
                   le32(quint32(pcm.size()));
    return f.write(h + pcm) == h.size() + pcm.size();
}

// Nearest rank with rounding on a sorted copy: four values at p 0.5 give index size_t(1.5+0.5) =
// 2, the upper middle; p 1 gives the maximum; an empty list gives 0.
double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bool perTerm = app.arguments().contains(QStringLiteral("--terms"));
    Content content;
    content.buildTermTable();
    Synthesizer &synth = Synthesizer::instance();
    if (!synth.available()) {
        std::fprintf(stderr, "%s\n", qPrintable(synth.errorString()));
        return 1;
    }
    const int rate = synth.sampleRate();
    // Export mode only writes the listed pinyin and stops at the first failed write; nothing is
    // measured.
    if (app.arguments().value(1) == QLatin1String("--wav")) {
        const QString dir = app.arguments().value(2);
        for (const QString &p : app.arguments().mid(3))
            if (!writeWav(dir + u'/' + p + QStringLiteral(".wav"), synth.pcm(p), rate))
                return 1;
        return 0;
    }

    std::vector<double> leadIns, loneFalls, halfFalls;
    int toned = 0, syllables = 0, judged = 0, right = 0, segmented = 0;
    QStringList wrong;
    std::vector<std::pair<QString, double>> erhua;
    for (int k = 1; k <= termCount; ++k) {
        const QString pinyin = content.term(k).pinyin;
        const QByteArray pcm = synth.pcm(pinyin);
        const auto *s = reinterpret_cast<const int16_t *>(pcm.constData());
        const qsizetype n = pcm.size() / 2;
        // Quiet samples (|s| <= 64) at the start make the lead-in: 66 of them at 22050 Hz are
        // 1000*66/22050 ≈ 2.99 ms; an all-quiet PCM counts its whole length.
        qsizetype first = 0;
        while (first < n && std::abs(int(s[first])) <= 64)
            ++first;
        const double leadIn = 1000.0 * double(first) / rate;
        leadIns.push_back(leadIn);

        // Tones come from the pinyin, spans from the voice's phoneme events; stretches are the
        // tracked pitch cut by those spans, one per span.
        const QList<int> t = inputTones(speechInput(pinyin));
        const QList<SyllableSpan> spans = synth.syllables(pinyin);
        const auto stretches = syllableStretches(pitchTrack(samples(pcm), rate), spans, rate);
        for (int v : t)
            toned += v != 0;
        syllables += int(t.size());
        QString line;
        // Tones and stretches are paired by index, so contours are judged only when the voice has
        // exactly one span per syllable.
        if (spans.size() == t.size()) {
            ++segmented;
            // Too few voiced frames to tell a contour: heard as nothing.
            std::vector<std::vector<double>> heardOnes;
            // Only stretches with at least four voiced frames go to contours(); the loop below
            // walks all stretches in the same order and takes the next shape for each kept one, so
            // shapes stay aligned with syllables.
            for (const auto &s : stretches)
                if (s.size() >= 4)
                    heardOnes.push_back(s);
            const QStringList shapes = heardOnes.empty() ? QStringList() : contours(heardOnes);
            QStringList heard;
            qsizetype shape = 0;
            for (const auto &s : stretches)
                heard << (s.size() >= 4 ? shapes[shape++] : QStringLiteral("none"));
            for (qsizetype i = 0; i < t.size(); ++i) {
                // Syllables with tone 0 are neither judged nor counted as judged.
                if (t[i] == 0)
                    continue;
                // After the last syllable next is 0, so a final third tone is never taken as
                // standing before another third.
                const int next = i + 1 < t.size() ? t[i + 1] : 0;
                const bool ok = rightFor(t[i], next, i + 1 == t.size(), heard[i]);
                ++judged;
                right += ok;
                if (!ok)
                    wrong << pinyin + u' ' + QString::number(i + 1) + u':' + heard[i];
                // A fourth tone's fall goes to halfFalls when another fourth follows, else to
                // loneFalls; too-short stretches are left out of both.
                if (t[i] == 4 && stretches[size_t(i)].size() >= 4)
                    (next == 4 ? halfFalls : loneFalls).push_back(fallOf(stretches[size_t(i)]));
            }
            line = heard.join(u' ');
        } else {
            line = QStringLiteral("(the voice has %1 syllables for %2)").arg(spans.size()).arg(t.size());
        }
        // The r is judged by comparing the whole term's end pitch with that of the same input
        // minus its last character; 99 marks an unreadable pitch so it can never fall within 1.5
        // semitones.
        if (isErhuaInput(speechInput(pinyin))) {
            const QByteArray vowel = synth.pcm(speechInput(pinyin).chopped(1));
            const double r = endPitchAnyGrid(samples(pcm), rate);
            const double end = endPitchAnyGrid(samples(vowel), rate);
            erhua.emplace_back(pinyin, r > 0 && end > 0 ? semitones(end, r) : 99);
        }
        if (perTerm)
            std::printf("%3d %-20s lead-in %5.1f ms  %s\n", k, qPrintable(pinyin), leadIn, qPrintable(line));
    }

    // Terms whose lead-in is above 3 ms, the goal's limit.
    const auto over3 = std::count_if(leadIns.begin(), leadIns.end(), [](double v) { return v > 3; });
    std::printf("lead-in before the first sample above ±64: median %.1f ms, max %.1f ms, %lld of %zu terms over 3 ms"
                "   (goal: none over 3 ms)\n",
                percentile(leadIns, 0.5), percentile(leadIns, 1), static_cast<long long>(over3), leadIns.size());
    std::printf("contours: %d of %d toned syllables right, judged in %d of %d terms whose syllables the voice "
                "times (%d toned syllables of %d in all)   (goal: all)\n",
                right, judged, segmented, termCount, toned, syllables);
    // Lone fourth tones falling at least 5 semitones.
    const auto five = std::count_if(loneFalls.begin(), loneFalls.end(), [](double v) { return v >= 5; });
    std::printf(
        "lone fourth tone falls: median %.2f, p10 %.2f semitones, %lld of %zu reach 5   (goal: median >= 5.5)\n",
        percentile(loneFalls, 0.5), percentile(loneFalls, 0.1), static_cast<long long>(five), loneFalls.size());
    std::printf("fourth before a fourth falls: median %.2f semitones over %zu   (goal: >= 3)\n",
                percentile(halfFalls, 0.5), halfFalls.size());
    int within = 0;
    QStringList steps;
    for (const auto &[p, step] : erhua) {
        // An absolute step of at most 1.5 semitones counts as within; the 99 marker never does.
        within += std::abs(step) <= 1.5;
        steps << QStringLiteral("%1 %2").arg(p).arg(step, 0, 'f', 1);
    }
    std::printf("erhua r against its vowel's end: %d of %zu within 1.5 semitones   (goal: all)\n  %s\n", within,
                erhua.size(), qPrintable(steps.join(QStringLiteral(", "))));
    if (!wrong.isEmpty())
        std::printf("contours judged wrong: %s\n", qPrintable(wrong.join(QStringLiteral(", "))));
    return 0;
}
