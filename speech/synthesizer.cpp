/*
 * Turns pinyin into 16-bit PCM bytes through the espeak-ng library, held as one process-wide
 * instance behind one mutex. Each public method takes the lock, and those that need the engine
 * call initLocked. Start-up is tried only once: the library's stderr output is captured, and a
 * test phrase must produce sound. pcm() first looks in a per-pinyin cache, then converts the
 * pinyin with speechInput and synthesizes it. The synth callback collect appends samples into the
 * byte array given as user data, and trimSilence cuts the padding. Only non-empty results are
 * cached.
 */
#include "speech/synthesizer.h"

#include "speech/speechinput.h"

#include <espeak-ng/speak_lib.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstdint>

namespace {

int collect(short *wav, int count, espeak_EVENT *events)
{
    // espeak hands over each chunk together with the user data passed as espeak_Synth's last
    // argument, so samples land in the byte array of that call; chunks with no samples or no user
    // data are ignored.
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
    // first moves to the first sample at or above the threshold; last stops one past the last loud
    // sample, so [first, last) is the audible span.
    qsizetype first = 0;
    while (first < n && std::abs(int(s[first])) < quiet)
        ++first;
    qsizetype last = n;
    while (last > first && std::abs(int(s[last - 1])) < quiet)
        --last;
    // When every sample is quiet the result is empty, which pcm() treats as a failure and never
    // caches.
    if (first == last) {
        pcm.clear();
        return;
    }
    // pad is 20 ms of samples: at 22050 Hz it is 441 samples, clamped so the span stays within
    // 0..n.
    const qsizetype pad = sampleRate / 50;
    first = std::max<qsizetype>(0, first - pad);
    last = std::min(n, last + pad);
    // Sample indexes are doubled to give byte offsets into the 16-bit data.
    pcm = pcm.mid(first * 2, (last - first) * 2);
}

// espeak-ng prints its own complaints while it loads; they are gathered here so a
// failure costs the learner's terminal one line.
class StderrCapture
{
public:
    StderrCapture()
    {
        // Flushing before the redirect keeps earlier buffered output on the real stderr.
        std::fflush(stderr);
        m_file = std::tmpfile();
        // The real stderr is saved only when a temporary file exists; m_saved below 0 means
        // nothing was redirected, and release then returns an empty array.
        m_saved = m_file ? ::dup(STDERR_FILENO) : -1;
        if (m_saved >= 0)
            ::dup2(::fileno(m_file), STDERR_FILENO);
    }
    // release resets m_saved and m_file, so the destructor only restores stderr when release was
    // not called first.
    ~StderrCapture() { release(); }
    QByteArray release()
    {
        QByteArray said;
        if (m_saved >= 0) {
            // The second flush pushes captured text into the file before stderr is put back.
            std::fflush(stderr);
            ::dup2(m_saved, STDERR_FILENO);
            ::close(m_saved);
            m_saved = -1;
            // The file is read back from its start in 512-byte pieces.
            std::rewind(m_file);
            char buf[512];
            size_t n;
            while ((n = std::fread(buf, 1, sizeof buf, m_file)) > 0)
                said.append(buf, qsizetype(n));
        }
        if (m_file) {
            std::fclose(m_file);
            m_file = nullptr;
        }
        return said;
    }

private:
    std::FILE *m_file = nullptr;
    int m_saved = -1;
};

} // namespace

Synthesizer &Synthesizer::instance()
{
    // A function-local static is built once, on first use, and its construction is thread-safe
    // under the language rules.
    static Synthesizer synthesizer;
    return synthesizer;
}

Synthesizer::~Synthesizer()
{
    if (m_state == State::Ready)
        espeak_Terminate();
}

bool Synthesizer::initLocked()
{
    // After the first try the stored outcome is returned, so a failed start is never retried in
    // the same run.
    if (m_state != State::Untried)
        return m_state == State::Ready;
    // Failed is set first so that every early branch below ends as Failed unless it reaches Ready.
    m_state = State::Failed;
    StderrCapture capture;
    // DONT_EXIT: without it a missing data folder ends the whole program.
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0) {
        m_error = QStringLiteral("espeak-ng could not start (voice data missing?)");
    } else if (espeak_SetVoiceByName(Voice) != EE_OK) {
        m_error = QStringLiteral("espeak-ng has no voice %1").arg(QLatin1String(Voice));
        espeak_Terminate();
    } else {
        espeak_SetSynthCallback(collect);
        espeak_SetParameter(espeakRATE, Rate, 0);
        espeak_SetParameter(espeakPITCH, Pitch, 0);
        // The sample rate is stored before the test synthesis because trimSilence needs it for its
        // padding.
        m_sampleRate = rate;
        m_state = State::Ready;
        // A voice whose dictionary is broken loads but says nothing.
        if (synthesizeLocked(speechInput(QStringLiteral("ni3hao3"))).isEmpty()) {
            m_error = QStringLiteral("espeak-ng voice %1 produces no sound").arg(QLatin1String(Voice));
            espeak_Terminate();
            m_state = State::Failed;
            m_sampleRate = 0;
        }
    }
    // The capture is released here so that the fprintf calls below reach the real stderr.
    const QByteArray said = capture.release().trimmed();
    if (m_state == State::Failed) {
        if (!said.isEmpty())
            m_error += QStringLiteral(": ") + QString::fromLocal8Bit(said.split('\n').constFirst().trimmed());
        std::fprintf(stderr, "kivora: no speech: %s\n", qPrintable(m_error));
    } else if (!said.isEmpty()) {
        std::fprintf(stderr, "%s\n", said.constData()); // not ours to hide when it works
    }
    return m_state == State::Ready;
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
        // espeak_TextToPhonemes moves p forward and sets it to null once the text is used up, so
        // the loop gathers every chunk.
        while (p) {
            const char *chunk = espeak_TextToPhonemes(&p, espeakCHARS_UTF8, 0);
            if (!chunk)
                break;
            phonemes += chunk;
        }
        phonemes = phonemes.trimmed();
        // When no phonemes come back, the plain text is used instead.
        if (phonemes.isEmpty())
            text = input.toUtf8();
        else
            text = "[[" + phonemes + "r]]";
        flags |= espeakPHONEMES;
    } else {
        text = input.toUtf8();
    }
    QByteArray pcm;
    // Every attempt is counted, failed ones included, for synthesisCount.
    ++m_syntheses;
    // The size plus one takes in the terminating NUL that QByteArray keeps; the address of pcm
    // goes to collect as user data.
    const espeak_ERROR err = espeak_Synth(text.constData(), size_t(text.size()) + 1, 0, POS_CHARACTER, 0,
                                          flags, nullptr, &pcm);
    if (err != EE_OK)
        return {};
    trimSilence(pcm, m_sampleRate);
    return pcm;
}

QByteArray Synthesizer::pcm(const QString &pinyin)
{
    std::lock_guard lock(m_mutex);
    // A cache hit returns before any engine start-up.
    if (const auto it = m_cache.constFind(pinyin); it != m_cache.constEnd())
        return *it;
    if (!initLocked())
        return {};
    const QString input = speechInput(pinyin);
    // Input that speechInput rejects gives an empty result and nothing is cached.
    if (input.isEmpty())
        return {};
    QByteArray pcm = synthesizeLocked(input);
    if (!pcm.isEmpty()) {
        m_cache.insert(pinyin, pcm);
        // The byte count grows by the size of each new entry.
        m_cachedBytes += pcm.size();
    }
    return pcm;
}

bool Synthesizer::available()
{
    std::lock_guard lock(m_mutex);
    return initLocked();
}

int Synthesizer::sampleRate()
{
    std::lock_guard lock(m_mutex);
    return initLocked() ? m_sampleRate : 0;
}

QString Synthesizer::errorString()
{
    std::lock_guard lock(m_mutex);
    return m_error;
}

qsizetype Synthesizer::cachedBytes()
{
    std::lock_guard lock(m_mutex);
    return m_cachedBytes;
}

int Synthesizer::synthesisCount()
{
    std::lock_guard lock(m_mutex);
    return m_syntheses;
}
