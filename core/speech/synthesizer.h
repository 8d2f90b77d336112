// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <mutex>

namespace kivora {

// A term's voice as 16-bit mono PCM in memory, from libespeak-ng's Mandarin pinyin voice.
//
// libespeak-ng keeps its state in the process, so there is one Synthesizer: instance().
// It starts the library on the first request (start-up of the program stays instant),
// keeps each term's PCM for the rest of the run, and may be called from any thread.
// If the library or the voice cannot be loaded it says so once and every later request
// returns empty PCM at once.
class Synthesizer {
public:
    static Synthesizer &instance();

    // The PCM of a term given by its table pinyin, native-endian int16 samples at
    // sampleRate(); empty if nothing could be synthesized. A term already spoken in
    // this run returns the same shared buffer.
    QByteArray pcm(const QString &pinyin);

    // Starts the library if that has not been tried yet; false if it cannot speak.
    bool available();
    int sampleRate(); // 0 when not available
    QString errorString();

    // What the cache holds: sample bytes and the number of syntheses run so far.
    qsizetype cachedBytes();
    int synthesisCount();

    // Learner's pace: the voice's own register, a little slower than its 175 words a minute.
    static constexpr int Rate = 140;
    static constexpr int Pitch = 50;
    static constexpr const char *Voice = "cmn-latn-pinyin";

    Synthesizer(const Synthesizer &) = delete;
    Synthesizer &operator=(const Synthesizer &) = delete;

private:
    Synthesizer() = default;
    ~Synthesizer();
    bool initLocked();
    QByteArray synthesizeLocked(const QString &input);

    std::mutex mutex_;
    enum class State { Untried, Ready, Failed } state_ = State::Untried;
    int sampleRate_ = 0;
    QString error_;
    QHash<QString, QByteArray> cache_; // by table pinyin
    qsizetype cachedBytes_ = 0;
    int syntheses_ = 0;
};

} // namespace kivora
