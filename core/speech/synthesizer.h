// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "contour.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <atomic>
#include <mutex>

namespace kivora {

// A term's voice as 16-bit mono PCM in memory, from libespeak-ng's Mandarin pinyin voice.
//
// libespeak-ng keeps its state in a process, so there is one Synthesizer: instance().
// On the first request it starts the library in a child process of its own (start-up
// of the program stays instant, and damaged voice data costs only the voice), keeps
// the PCM of the terms spoken last (synthesis takes about half a millisecond a term,
// so the cache need not hold all 517), and may be called from any thread.
// If the library or the voice cannot be loaded it says so once and every later request
// returns empty PCM at once.
class Synthesizer {
public:
    static Synthesizer &instance();

    // The PCM of a term given by its table pinyin, native-endian int16 samples at
    // sampleRate(); empty if nothing could be synthesized. A term spoken lately
    // returns the same shared buffer.
    QByteArray pcm(const QString &pinyin);

    // Where each syllable of that PCM is heard, from the voice's own phoneme
    // timing (for measuring its tones); empty if nothing could be synthesized.
    QList<SyllableSpan> syllables(const QString &pinyin);

    // Starts the library if that has not been tried yet; false if it cannot speak.
    bool available();
    // Tried and failed: no request will make sound this run. Never waits.
    bool broken();
    int sampleRate(); // 0 when not available
    QString errorString();

    // What the cache holds: sample bytes and the number of syntheses run so far.
    qsizetype cachedBytes();
    int synthesisCount();
    // The cache keeps the terms spoken last up to this many sample bytes (about
    // a hundred terms); older ones are synthesized again when asked for.
    static constexpr qsizetype CacheBytes = 4 * 1024 * 1024;

    // Learner's pace: a little slower than the voice's 175 words a minute. Pitch and
    // range are wider than the voice's 50/50, whose whole tonal space is about 4
    // semitones: measured over all 517 terms, 70/80 spreads it to about 5 with every
    // tone still recognised. A lone fourth tone then falls 4-5 semitones, which
    // shapeTones() (contour.h) takes to 6-7.
    static constexpr int Rate = 140;
    static constexpr int Pitch = 70;
    static constexpr int Range = 80;
    static constexpr const char *Voice = "cmn-latn-pinyin";

    Synthesizer(const Synthesizer &) = delete;
    Synthesizer &operator=(const Synthesizer &) = delete;

private:
    Synthesizer() = default;
    ~Synthesizer();
    bool initLocked();
    bool startChildLocked();
    void stopChildLocked();
    QString reapLocked(const QByteArray &said);
    QByteArray synthesizeLocked(const QString &input, QList<SyllableSpan> &spans);

    // No term comes near: the longest is about two seconds.
    static constexpr qsizetype MaxTermBytes = 16 * 1024 * 1024;
    static constexpr int MaxSyllables = 64;

    std::mutex mutex_;
    enum class State { Untried, Ready, Failed };
    std::atomic<State> state_ = State::Untried;
    int child_ = -1;  // its process id
    int socket_ = -1; // its stdin and stdout
    int restarts_ = 0;
    int sampleRate_ = 0;
    QString error_;
    struct Cached {
        QByteArray pcm;
        QList<SyllableSpan> syllables;
        quint64 used = 0; // when last asked for
    };
    QHash<QString, Cached> cache_; // by table pinyin
    quint64 uses_ = 0;
    void evictLocked();
    qsizetype cachedBytes_ = 0;
    int syntheses_ = 0;
};

} // namespace kivora
