// SPDX-License-Identifier: GPL-3.0-or-later
// The voice of a term: what the pinyin voice is given, and whether what comes out
// has the term's syllables and tones (measured with a small pitch tracker).
#include "core/content/content.h"
#include "core/speech/contour.h"
#include "core/speech/speechinput.h"
#include "core/speech/synthesizer.h"
#include "pitchtrack.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

using namespace kivora;
using namespace kivora::pitch;

namespace {

// The pinyin of all 517 terms, from the program's own term table.
QStringList tablePinyin()
{
    Content c;
    c.buildTermTable();
    QStringList out;
    for (int k = 1; k <= termCount; ++k)
        out << c.term(k).pinyin;
    return out;
}

// Measured over the voice's terms (see the tests that use them).
constexpr double ErhuaStepMax = 1.5;
constexpr double LoneFourthFall = 5.5;

} // namespace

class TestSpeech : public QObject {
    Q_OBJECT
private slots:
    void input_data();
    void input();
    void everyTermHasACleanInput();
    void syllableTones_data();
    void syllableTones();
    // First of the syntheses: the library's pitch flutter runs on from one
    // term to the next, and moves an r's figure by a semitone either way.
    void erhuaRunsOnIntoItsR_data();
    void erhuaRunsOnIntoItsR();
    void tones_data();
    void tones();
    void fourthToneFalls_data();
    void fourthToneFalls();
    void syllablesAreTimed_data();
    void syllablesAreTimed();
    void eachSyllableHasItsTone_data();
    void eachSyllableHasItsTone();
    void secondRequestIsTheCachedBuffer();
    void cacheKeepsTheLastTerms();
    void noVoiceIsReportedNotFatal_data();
    void noVoiceIsReportedNotFatal();
};

void TestSpeech::input_data()
{
    QTest::addColumn<QString>("pinyin");
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("erhua");
    QTest::newRow("tones") << "an1jing4"
                           << "an1jing4" << false;
    QTest::newRow("third pair, sandhi left to the voice") << "ni3hao3"
                                                          << "ni3hao3" << false;
    QTest::newRow("neutral tail") << "yi4si"
                                  << "yi4si5" << false;
    QTest::newRow("neutral inside") << "lai2buji2"
                                    << "lai2buji2" << false;
    QTest::newRow("neutral particle alone") << "ma"
                                            << "ma5" << false;
    QTest::newRow("proper noun") << "Bei3jing1"
                                 << "bei3jing1" << false;
    QTest::newRow("ü as v") << "lv3xing2"
                            << "lv3xing2" << false;
    QTest::newRow("ü") << "nü3"
                       << "nv3" << false;
    QTest::newRow("ü as u:") << "nu:3"
                             << "nv3" << false;
    QTest::newRow("apostrophe") << "Xi1'an1"
                                << "xi1an1" << false;
    QTest::newRow("er is a syllable") << "ou3er3"
                                      << "ou3er3" << false;
    QTest::newRow("erhua, open rhyme") << "na4r"
                                       << "na4r" << true;
    QTest::newRow("erhua drops -n") << "yi4dian3r"
                                    << "yi4dia3r" << true;
    QTest::newRow("erhua drops -i of -ai") << "yi2kuai4r"
                                           << "yi2kua4r" << true;
    QTest::newRow("erhua keeps -ui") << "yi2hui4r"
                                     << "yi2hui4r" << true;
    QTest::newRow("erhua keeps -ng") << "kong4r"
                                     << "kong4r" << true;
    QTest::newRow("erhua after neutral-free run") << "hua4hua4r"
                                                  << "hua4hua4r" << true;
    QTest::newRow("empty") << ""
                           << "" << false;
}

void TestSpeech::input()
{
    QFETCH(QString, pinyin);
    QFETCH(QString, input);
    QFETCH(bool, erhua);
    QCOMPARE(speechInput(pinyin), input);
    QCOMPARE(isErhuaInput(speechInput(pinyin)), erhua);
}

void TestSpeech::everyTermHasACleanInput()
{
    const QStringList all = tablePinyin();
    QCOMPARE(all.size(), 517);
    // Lower-case letters the voice reads as pinyin, each word ending on a tone
    // digit or an erhua r after one; anything else it would spell out.
    static const QRegularExpression clean(QStringLiteral("^([a-z]+[1-5]?)*[a-z]+[1-5]r?$"));
    int erhua = 0;
    for (const QString &p : all) {
        const QString in = speechInput(p);
        QVERIFY2(clean.match(in).hasMatch(), qPrintable(p + QStringLiteral(" -> ") + in));
        erhua += isErhuaInput(in);
    }
    QCOMPARE(erhua, 14);
}

// The falling tones are found by counting syllables against the voice's
// vowels: a miscount leaves a term's falls as shallow as the voice makes them.
void TestSpeech::syllableTones_data()
{
    QTest::addColumn<QString>("pinyin");
    QTest::addColumn<QList<int>>("tones");
    QTest::newRow("two toned") << "ni3hao3" << QList<int>{3, 3};
    QTest::newRow("neutral inside") << "lai2buji2" << QList<int>{2, 0, 2};
    QTest::newRow("neutral tail") << "yi4si" << QList<int>{4, 0};
    QTest::newRow("erhua r is no syllable") << "yi4dian3r" << QList<int>{4, 3};
    QTest::newRow("ü and glides") << "lv3you2" << QList<int>{3, 2};
}

void TestSpeech::syllableTones()
{
    QFETCH(QString, pinyin);
    QFETCH(QList<int>, tones);
    QCOMPARE(inputTones(speechInput(pinyin)), tones);
}

void TestSpeech::syllablesAreTimed_data()
{
    QTest::addColumn<QString>("pinyin");
    for (const char *p : {"an1jing4", "zi4xing2che1", "lai2buji2", "yi4dian3r", "hao3jiu3bu2jian4"})
        QTest::newRow(p) << QString::fromLatin1(p);
}

// Each syllable in order, inside the PCM, and voiced where the voice puts it.
void TestSpeech::syllablesAreTimed()
{
    QFETCH(QString, pinyin);
    Synthesizer &synth = Synthesizer::instance();
    const QByteArray pcm = synth.pcm(pinyin);
    const QList<SyllableSpan> spans = synth.syllables(pinyin);
    QCOMPARE(spans.size(), inputTones(speechInput(pinyin)).size());
    const std::vector<double> f0 = pitchTrack(samples(pcm), synth.sampleRate());
    qsizetype end = 0;
    for (const SyllableSpan &s : spans) {
        QVERIFY(s.from >= end && s.from < s.to && s.to <= pcm.size() / 2);
        end = s.to;
        int voiced = 0;
        for (size_t i = 0; i < f0.size(); ++i) {
            const qsizetype middle = qsizetype(i) * synth.sampleRate() / 100 + synth.sampleRate() / 50;
            voiced += middle >= s.from && middle < s.to && f0[i] > 0;
        }
        QVERIFY2(voiced >= 4, qPrintable(QString::number(voiced)));
    }
}

void TestSpeech::tones_data()
{
    QTest::addColumn<QString>("pinyin");
    QTest::addColumn<int>("syllables");
    QTest::addColumn<QStringList>("expected"); // one per voiced stretch: rise, fall, level, low, dip
    QTest::newRow("1 4") << "an1jing4" << 2 << QStringList{"level", "fall"};
    QTest::newRow("4 2 1") << "zi4xing2che1" << 3 << QStringList{"fall", "rise", "level"};
    QTest::newRow("3 3 sandhi") << "ni3hao3" << 2 << QStringList{"rise", "dip"};
    QTest::newRow("3 3 sandhi again") << "xi3zao3" << 2 << QStringList{"rise", "dip"};
    QTest::newRow("neutral tail") << "yi4si" << 2 << QStringList{"fall", "low"};
    QTest::newRow("erhua") << "yi4dian3r" << 2 << QStringList{"fall", "low"};
    QTest::newRow("four syllables, 3 3 sandhi")
        << "hao3jiu3bu2jian4" << 4 << QStringList{"rise", "low", "rise", "fall"};
    QTest::newRow("four syllables, half third")
        << "qian1fang1bai3ji4" << 4 << QStringList{"level", "level", "low", "fall"};
}

void TestSpeech::tones()
{
    QFETCH(QString, pinyin);
    QFETCH(int, syllables);
    QFETCH(QStringList, expected);
    Synthesizer &synth = Synthesizer::instance();
    QVERIFY2(synth.available(), qPrintable(synth.errorString()));
    const QByteArray pcm = synth.pcm(pinyin);
    QVERIFY(!pcm.isEmpty());
    QCOMPARE(pcm.size() % 2, 0);
    const double seconds = double(pcm.size() / 2) / synth.sampleRate();
    const double perSyllable = seconds / syllables;
    QVERIFY2(perSyllable > 0.12 && perSyllable < 0.6, qPrintable(QString::number(perSyllable)));

    const auto stretches = voicedStretches(pitchTrack(samples(pcm), synth.sampleRate()));
    const QString heard = describe(stretches);
    if (qEnvironmentVariableIsSet("SPEECH_CONTOURS"))
        qInfo("%s: %s", qPrintable(pinyin), qPrintable(heard));
    QCOMPARE(qsizetype(stretches.size()), expected.size());
    QVERIFY2(contours(stretches) == expected, qPrintable(heard));
}

void TestSpeech::erhuaRunsOnIntoItsR_data()
{
    QTest::addColumn<QString>("pinyin");
    QTest::addColumn<double>("atMost"); // semitones either way from the vowel's end
    // Level, rising and dipping vowels: the r stays on the vowel's pitch.
    for (const char *p :
         {"yi4dian3r", "liao2tian1r", "yi2hui4r", "hao3wan2r", "na3r", "cha4dian3r", "wan2r", "you3dian3r"})
        QTest::newRow(p) << QString::fromLatin1(p) << ErhuaStepMax;
    // A fourth tone goes on falling through its r, but not down to the
    // voice's base pitch as it did after a pause (3.5-3.9 semitones).
    for (const char *p : {"na4r", "yi2xia4r", "yi2kuai4r", "kong4r", "zhe4r"})
        QTest::newRow(p) << QString::fromLatin1(p) << 3.4;
    QTest::newRow("hua4hua4r, 4-4") << "hua4hua4r" << 3.8;
}

// The r of an erhua syllable carries on its vowel's pitch; after a pause it
// fell to the voice's base pitch, 2-6 semitones under the vowel.
void TestSpeech::erhuaRunsOnIntoItsR()
{
    QFETCH(QString, pinyin);
    QFETCH(double, atMost);
    Synthesizer &synth = Synthesizer::instance();
    const QByteArray pcm = synth.pcm(pinyin);
    QVERIFY(!pcm.isEmpty());
    // The same syllables without the r: where the vowel ends.
    const QByteArray vowel = synth.pcm(speechInput(pinyin).chopped(1));
    QVERIFY(!vowel.isEmpty());
    const double r = endPitchAnyGrid(samples(pcm), synth.sampleRate());
    const double end = endPitchAnyGrid(samples(vowel), synth.sampleRate());
    QVERIFY(r > 0 && end > 0);
    const double step = semitones(end, r);
    if (qEnvironmentVariableIsSet("SPEECH_CONTOURS"))
        qInfo("%s: r %+.1f semitones", qPrintable(pinyin), step);
    QVERIFY2(std::abs(step) <= atMost, qPrintable(QString::number(step, 'f', 1)));
}

void TestSpeech::fourthToneFalls_data()
{
    QTest::addColumn<QString>("pinyin");
    QTest::addColumn<int>("stretch");    // which voiced stretch is measured
    QTest::addColumn<double>("atLeast"); // semitones
    // A fourth tone alone falls the whole way.
    for (const char *p : {"jiu4", "hui4", "lu4", "qu4", "kan4", "wen4", "gui4", "kuai4", "zuo4"})
        QTest::newRow(p) << QString::fromLatin1(p) << 0 << LoneFourthFall;
    // 4-4: the first falls only half way, the second the whole way.
    QTest::newRow("4-4 first") << "zhao4pian4" << 0 << 2.5;
    QTest::newRow("4-4 second") << "zhao4pian4" << 1 << LoneFourthFall;
    QTest::newRow("4-4 first, wang4ji4") << "wang4ji4" << 0 << 2.5;
    QTest::newRow("4-4 second, wang4ji4") << "wang4ji4" << 1 << LoneFourthFall;
}

void TestSpeech::fourthToneFalls()
{
    QFETCH(QString, pinyin);
    QFETCH(int, stretch);
    QFETCH(double, atLeast);
    Synthesizer &synth = Synthesizer::instance();
    const auto stretches = voicedStretches(pitchTrack(samples(synth.pcm(pinyin)), synth.sampleRate()));
    QVERIFY2(size_t(stretch) < stretches.size(), qPrintable(describe(stretches)));
    const double fall = fallOf(stretches[size_t(stretch)]);
    if (qEnvironmentVariableIsSet("SPEECH_CONTOURS"))
        qInfo("%s #%d: falls %.1f semitones", qPrintable(pinyin), stretch, fall);
    QVERIFY2(fall >= atLeast, qPrintable(QString::number(fall, 'f', 1) + QStringLiteral(": ") + describe(stretches)));
}

void TestSpeech::eachSyllableHasItsTone_data()
{
    QTest::addColumn<QString>("pinyin");
    QTest::addColumn<QStringList>("expected"); // one per syllable, where the voice times it
    // Voiced throughout, so only the voice's timing tells the syllables apart.
    // A second tone may sink a little before it rises: a dip.
    QTest::newRow("rise into l") << "wu2liao2" << QStringList{"dip", "rise"};
    QTest::newRow("rise, then a third") << "you2yong3" << QStringList{"rise", "dip"};
    QTest::newRow("3 3 sandhi over -ng") << "yong3yuan3" << QStringList{"rise", "dip"};
    QTest::newRow("4 4 3 over -n") << "xin4yong4ka3" << QStringList{"fall", "fall", "dip"};
    QTest::newRow("rising erhua") << "wan2r" << QStringList{"rise"};
}

void TestSpeech::eachSyllableHasItsTone()
{
    QFETCH(QString, pinyin);
    QFETCH(QStringList, expected);
    Synthesizer &synth = Synthesizer::instance();
    const QByteArray pcm = synth.pcm(pinyin);
    const auto stretches =
        syllableStretches(pitchTrack(samples(pcm), synth.sampleRate()), synth.syllables(pinyin), synth.sampleRate());
    QCOMPARE(qsizetype(stretches.size()), expected.size());
    for (const auto &s : stretches)
        QVERIFY2(s.size() >= 4, qPrintable(describe(stretches)));
    QVERIFY2(contours(stretches) == expected, qPrintable(describe(stretches)));
}

void TestSpeech::secondRequestIsTheCachedBuffer()
{
    Synthesizer &synth = Synthesizer::instance();
    const QByteArray first = synth.pcm(QStringLiteral("hao3wan2r"));
    QVERIFY(!first.isEmpty());
    const int runs = synth.synthesisCount();
    const qsizetype bytes = synth.cachedBytes();
    const QByteArray second = synth.pcm(QStringLiteral("hao3wan2r"));
    QCOMPARE(second.constData(), first.constData());
    QCOMPARE(synth.synthesisCount(), runs);
    QCOMPARE(synth.cachedBytes(), bytes);
}

// After every term has been spoken the cache holds only the last ones, and
// the term spoken last is still the same buffer.
void TestSpeech::cacheKeepsTheLastTerms()
{
    Synthesizer &synth = Synthesizer::instance();
    const QStringList all = tablePinyin();
    qsizetype total = 0;
    for (const QString &p : all)
        total += synth.pcm(p).size();
    QVERIFY2(total > 2 * Synthesizer::CacheBytes, qPrintable(QString::number(total)));
    qInfo("all %lld terms: %.1f MB of PCM, %.1f MB kept", static_cast<long long>(all.size()), double(total) / 1e6,
          double(synth.cachedBytes()) / 1e6);
    QVERIFY(synth.cachedBytes() <= Synthesizer::CacheBytes);
    QVERIFY(synth.cachedBytes() > Synthesizer::CacheBytes / 2);
    const int runs = synth.synthesisCount();
    const QByteArray last = synth.pcm(all.last());
    QCOMPARE(synth.pcm(all.last()).constData(), last.constData());
    QCOMPARE(synth.synthesisCount(), runs);
    synth.pcm(all.first()); // long gone: synthesized again
    QCOMPARE(synth.synthesisCount(), runs + 1);
}

void TestSpeech::noVoiceIsReportedNotFatal_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("empty voice data folder") << "nodata";
    QTest::newRow("voice without its dictionary") << "nodict";
    // Damage that crashes the library itself when it is started in-process.
    QTest::newRow("empty phontab") << "phontab";
    QTest::newRow("phonindex of random bytes") << "phonindex";
}

// espeak-ng starts once per process, so each broken set-up runs in a probe of its own.
void TestSpeech::noVoiceIsReportedNotFatal()
{
    QFETCH(QString, what);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString data = dir.path(); // empty
    const QString real = QStringLiteral("/usr/lib/x86_64-linux-gnu/espeak-ng-data");
    if (what == QLatin1String("phontab") || what == QLatin1String("phonindex")) {
        if (!QFile::exists(real))
            QSKIP("espeak-ng-data is elsewhere on this system");
        // A copy of the real voice data with one file damaged.
        data = dir.filePath(QStringLiteral("data"));
        QCOMPARE(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), real, data}), 0);
        QFile damaged(data + u'/' + what);
        QVERIFY(damaged.open(QIODevice::ReadWrite));
        const qint64 size = damaged.size();
        QVERIFY(damaged.resize(0));
        if (what == QLatin1String("phonindex")) {
            QByteArray noise(size, Qt::Uninitialized);
            quint32 x = 12345;
            for (char &c : noise) {
                x = x * 1664525u + 1013904223u;
                c = char(x >> 24);
            }
            QCOMPARE(damaged.write(noise), size);
        }
    } else if (what == QLatin1String("nodict")) {
        // The real voice data, linked entry by entry, without the Mandarin dictionary.
        QProcess probe;
        probe.start(QStringLiteral(SPEECH_PROBE));
        QVERIFY(probe.waitForFinished(20000));
        QCOMPARE(probe.exitCode(), 0); // the real data speaks
        if (!QFile::exists(real))
            QSKIP("espeak-ng-data is elsewhere on this system");
        data = dir.filePath(QStringLiteral("data"));
        QVERIFY(QDir().mkpath(data));
        for (const QString &entry : QDir(real).entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
            if (entry != QLatin1String("cmn_dict"))
                QVERIFY(QFile::link(real + u'/' + entry, data + u'/' + entry));
        }
    }
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ESPEAK_DATA_PATH"), data);
    probe.setProcessEnvironment(env);
    probe.start(QStringLiteral(SPEECH_PROBE));
    QVERIFY2(probe.waitForFinished(20000), "the probe hung");
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), 1);
    // One line of ours; in a sanitized build the crash report of the child
    // comes before it, as it should.
    const QByteArray err = probe.readAllStandardError().trimmed();
    const QList<QByteArray> lines = err.split('\n');
    QVERIFY2(!err.isEmpty() && lines.last().startsWith("kivora: no speech: "), err.constData());
    QVERIFY2(lines.size() == 1 || err.contains("Sanitizer"), err.constData());
}

QTEST_GUILESS_MAIN(TestSpeech)
#include "tst_speech.moc"
