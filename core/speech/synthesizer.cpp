// SPDX-License-Identifier: GPL-3.0-or-later
#include "synthesizer.h"

#include "speechinput.h"

#include <espeak-ng/speak_lib.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstdint>

namespace kivora {

namespace {

int collect(short *wav, int count, espeak_EVENT *events)
{
    if (wav && count > 0 && events && events->user_data) {
        auto *out = static_cast<QByteArray *>(events->user_data);
        out->append(reinterpret_cast<const char *>(wav), qsizetype(count) * qsizetype(sizeof(short)));
    }
    return 0; // go on
}

// The voice pads a word with silence on both sides; 20 ms is left of each so a
// term starts at once and still fades in and out cleanly.
void trimSilence(QByteArray &pcm, int sampleRate)
{
    const auto *s = reinterpret_cast<const int16_t *>(pcm.constData());
    const qsizetype n = pcm.size() / qsizetype(sizeof(int16_t));
    constexpr int quiet = 64; // about -54 dBFS
    qsizetype first = 0;
    while (first < n && std::abs(int(s[first])) < quiet)
        ++first;
    qsizetype last = n;
    while (last > first && std::abs(int(s[last - 1])) < quiet)
        --last;
    if (first == last) {
        pcm.clear();
        return;
    }
    const qsizetype pad = sampleRate / 50;
    first = std::max<qsizetype>(0, first - pad);
    last = std::min(n, last + pad);
    pcm = pcm.mid(first * 2, (last - first) * 2);
}

// espeak-ng prints its own complaints while it loads; they are gathered here so a
// failure costs the learner's terminal one line.
class StderrCapture {
public:
    StderrCapture()
    {
        std::fflush(stderr);
        file_ = std::tmpfile();
        saved_ = file_ ? ::dup(STDERR_FILENO) : -1;
        if (saved_ >= 0)
            ::dup2(::fileno(file_), STDERR_FILENO);
    }
    ~StderrCapture() { release(); }
    QByteArray release()
    {
        QByteArray said;
        if (saved_ >= 0) {
            std::fflush(stderr);
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
            saved_ = -1;
            std::rewind(file_);
            char buf[512];
            size_t n;
            while ((n = std::fread(buf, 1, sizeof buf, file_)) > 0)
                said.append(buf, qsizetype(n));
        }
        if (file_) {
            std::fclose(file_);
            file_ = nullptr;
        }
        return said;
    }

private:
    std::FILE *file_ = nullptr;
    int saved_ = -1;
};

} // namespace

Synthesizer &Synthesizer::instance()
{
    static Synthesizer synthesizer;
    return synthesizer;
}

Synthesizer::~Synthesizer()
{
    if (state_ == State::Ready)
        espeak_Terminate();
}

bool Synthesizer::initLocked()
{
    if (state_ != State::Untried)
        return state_ == State::Ready;
    state_ = State::Failed;
    StderrCapture capture;
    // DONT_EXIT: without it a missing data folder ends the whole program.
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0) {
        error_ = QStringLiteral("espeak-ng could not start (voice data missing?)");
    } else if (espeak_SetVoiceByName(Voice) != EE_OK) {
        error_ = QStringLiteral("espeak-ng has no voice %1").arg(QLatin1String(Voice));
        espeak_Terminate();
    } else {
        espeak_SetSynthCallback(collect);
        espeak_SetParameter(espeakRATE, Rate, 0);
        espeak_SetParameter(espeakPITCH, Pitch, 0);
        sampleRate_ = rate;
        state_ = State::Ready;
        // A voice whose dictionary is broken loads but says nothing.
        if (synthesizeLocked(speechInput(QStringLiteral("ni3hao3"))).isEmpty()) {
            error_ = QStringLiteral("espeak-ng voice %1 produces no sound").arg(QLatin1String(Voice));
            espeak_Terminate();
            state_ = State::Failed;
            sampleRate_ = 0;
        }
    }
    const QByteArray said = capture.release().trimmed();
    if (state_ == State::Failed) {
        if (!said.isEmpty())
            error_ += QStringLiteral(": ") + QString::fromLocal8Bit(said.split('\n').constFirst().trimmed());
        std::fprintf(stderr, "kivora: no speech: %s\n", qPrintable(error_));
    } else if (!said.isEmpty()) {
        std::fprintf(stderr, "%s\n", said.constData()); // not ours to hide when it works
    }
    return state_ == State::Ready;
}

QByteArray Synthesizer::synthesizeLocked(const QString &input)
{
    QByteArray text;
    unsigned flags = espeakCHARS_UTF8;
    if (isErhuaInput(input)) {
        // The syllable's phonemes from the voice itself (tone and sandhi included), then
        // the r as their coda instead of the extra "er" the voice would add.
        const QByteArray head = input.chopped(1).toUtf8();
        const void *p = head.constData();
        QByteArray phonemes;
        while (p) {
            const char *chunk = espeak_TextToPhonemes(&p, espeakCHARS_UTF8, 0);
            if (!chunk)
                break;
            phonemes += chunk;
        }
        phonemes = phonemes.trimmed();
        if (phonemes.isEmpty())
            text = input.toUtf8();
        else
            text = "[[" + phonemes + "r]]";
        flags |= espeakPHONEMES;
    } else {
        text = input.toUtf8();
    }
    QByteArray pcm;
    ++syntheses_;
    const espeak_ERROR err =
        espeak_Synth(text.constData(), size_t(text.size()) + 1, 0, POS_CHARACTER, 0, flags, nullptr, &pcm);
    if (err != EE_OK)
        return {};
    trimSilence(pcm, sampleRate_);
    return pcm;
}

QByteArray Synthesizer::pcm(const QString &pinyin)
{
    std::lock_guard lock(mutex_);
    if (const auto it = cache_.constFind(pinyin); it != cache_.constEnd())
        return *it;
    if (!initLocked())
        return {};
    const QString input = speechInput(pinyin);
    if (input.isEmpty())
        return {};
    QByteArray pcm = synthesizeLocked(input);
    if (!pcm.isEmpty()) {
        cache_.insert(pinyin, pcm);
        cachedBytes_ += pcm.size();
    }
    return pcm;
}

bool Synthesizer::available()
{
    std::lock_guard lock(mutex_);
    return initLocked();
}

int Synthesizer::sampleRate()
{
    std::lock_guard lock(mutex_);
    return initLocked() ? sampleRate_ : 0;
}

QString Synthesizer::errorString()
{
    std::lock_guard lock(mutex_);
    return error_;
}

qsizetype Synthesizer::cachedBytes()
{
    std::lock_guard lock(mutex_);
    return cachedBytes_;
}

int Synthesizer::synthesisCount()
{
    std::lock_guard lock(mutex_);
    return syntheses_;
}

} // namespace kivora
