// SPDX-License-Identifier: GPL-3.0-or-later
#include "synthesizer.h"

#include "speechinput.h"

#include <espeak-ng/speak_lib.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

extern char **environ;

// A sanitizer's report goes to stderr, which is captured while the library
// loads; it is pointed at the terminal meanwhile. Absent without sanitizers.
extern "C" void __sanitizer_set_report_fd(void *fd) __attribute__((weak));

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
// A crash report must still reach the terminal, so a sanitizer writes to the
// saved descriptor while the capture lasts.
class StderrCapture {
public:
    StderrCapture()
    {
        std::fflush(stderr);
        file_ = std::tmpfile();
        saved_ = file_ ? ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3) : -1;
        if (saved_ >= 0) {
            if (__sanitizer_set_report_fd)
                __sanitizer_set_report_fd(reinterpret_cast<void *>(intptr_t(saved_)));
            ::dup2(::fileno(file_), STDERR_FILENO);
        }
    }
    ~StderrCapture() { release(); }
    QByteArray release()
    {
        QByteArray said;
        if (saved_ >= 0) {
            std::fflush(stderr);
            ::dup2(saved_, STDERR_FILENO);
            if (__sanitizer_set_report_fd)
                __sanitizer_set_report_fd(reinterpret_cast<void *>(intptr_t(STDERR_FILENO)));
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

// Damaged voice data (an empty phontab, a phonindex of random bytes) makes the
// library read out of bounds and take the process down. So its first start and
// a synthesis run once in a child, the program's own binary started afresh
// with ProbeVariable set: it does that work before main() and ends. Only when
// the child spoke is the library loaded here.
constexpr char ProbeVariable[] = "KIVORA_VOICE_PROBE";
constexpr int ProbeTimeoutMs = 15000;

// Starts the library, sets the voice and speaks a word; the error in words
// when it cannot. Shared by the child and the real start.
QString startLibrary(int &rate)
{
    // DONT_EXIT: without it a missing data folder ends the whole program.
    rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0)
        return QStringLiteral("espeak-ng could not start (voice data missing?)");
    if (espeak_SetVoiceByName(Synthesizer::Voice) != EE_OK) {
        espeak_Terminate();
        return QStringLiteral("espeak-ng has no voice %1").arg(QLatin1String(Synthesizer::Voice));
    }
    return {};
}

// The child's side: runs before main() when ProbeVariable is set, and ends the
// process with 0 when the voice spoke, 1 (its reason on stdout) when not.
[[noreturn]] void probeAndExit()
{
    StderrCapture capture; // the library's chatter; the parent says what matters
    int rate = 0;
    QString error = startLibrary(rate);
    if (error.isEmpty()) {
        espeak_SetSynthCallback(collect);
        QByteArray pcm;
        const char word[] = "ni3hao3";
        if (espeak_Synth(word, sizeof word, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &pcm) != EE_OK ||
            pcm.isEmpty())
            error = QStringLiteral("espeak-ng voice %1 produces no sound").arg(QLatin1String(Synthesizer::Voice));
    }
    const QByteArray said = capture.release().trimmed();
    if (!error.isEmpty() && !said.isEmpty())
        error += QStringLiteral(": ") + QString::fromLocal8Bit(said.split('\n').constFirst().trimmed());
    const QByteArray line = error.toLocal8Bit() + '\n';
    if (!error.isEmpty()) [[maybe_unused]]
        const ssize_t n = ::write(STDOUT_FILENO, line.constData(), size_t(line.size()));
    ::_exit(error.isEmpty() ? 0 : 1);
}

[[maybe_unused]] const bool probeRunsFirst = [] {
    if (std::getenv(ProbeVariable))
        probeAndExit();
    return false;
}();

// The parent's side: empty when the child spoke (or no child could be started,
// which leaves the library to be tried here as before); otherwise why not.
QString probeInChild()
{
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    std::vector<QByteArray> env;
    for (char **e = environ; *e; ++e)
        env.emplace_back(*e);
    env.emplace_back(QByteArray(ProbeVariable) + "=1");
    std::vector<char *> envp;
    for (QByteArray &e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    char exe[] = "/proc/self/exe";
    char *argv[] = {exe, nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, exe, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        return {};
    }
    QByteArray said;
    bool timedOut = false;
    pollfd p{out[0], POLLIN, 0};
    while (true) {
        const int ready = ::poll(&p, 1, ProbeTimeoutMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            timedOut = true;
            ::kill(pid, SIGKILL);
            break;
        }
        char buf[256];
        const ssize_t n = ::read(out[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        said.append(buf, qsizetype(n));
    }
    ::close(out[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (timedOut)
        return QStringLiteral("espeak-ng did not finish starting its voice");
    if (WIFSIGNALED(status))
        return QStringLiteral("espeak-ng crashed starting its voice (signal %1; voice data damaged?)")
            .arg(WTERMSIG(status));
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return {};
    const QString reason = QString::fromLocal8Bit(said.trimmed());
    // Nothing said: it ended on the way (a sanitizer's abort after its report).
    return reason.isEmpty() ? QStringLiteral("espeak-ng ended while starting its voice (voice data damaged?)") : reason;
}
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
    error_ = probeInChild();
    if (!error_.isEmpty()) {
        std::fprintf(stderr, "kivora: no speech: %s\n", qPrintable(error_));
        return false;
    }
    StderrCapture capture;
    int rate = 0;
    error_ = startLibrary(rate);
    if (error_.isEmpty()) {
        espeak_SetSynthCallback(collect);
        espeak_SetParameter(espeakRATE, Rate, 0);
        espeak_SetParameter(espeakPITCH, Pitch, 0);
        espeak_SetParameter(espeakRANGE, Range, 0);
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
        // The voice ends a word with a short pause "_|"; before the r it breaks
        // the voicing and the r falls back to the voice's base pitch, 4-6
        // semitones under its vowel. Without it the syllable runs on into the r.
        while (phonemes.endsWith("_|"))
            phonemes.chop(2);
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
    if (const auto it = cache_.find(pinyin); it != cache_.end()) {
        it->used = ++uses_;
        return it->pcm;
    }
    if (!initLocked())
        return {};
    const QString input = speechInput(pinyin);
    if (input.isEmpty())
        return {};
    QByteArray pcm = synthesizeLocked(input);
    if (!pcm.isEmpty()) {
        cache_.insert(pinyin, Cached{pcm, ++uses_});
        cachedBytes_ += pcm.size();
        evictLocked();
    }
    return pcm;
}

void Synthesizer::evictLocked()
{
    // The least recently asked for go first; a few at a time, since each pass
    // looks at every entry (a hundred or so).
    while (cachedBytes_ > CacheBytes && cache_.size() > 1) {
        auto oldest = cache_.begin();
        for (auto it = cache_.begin(); it != cache_.end(); ++it)
            if (it->used < oldest->used)
                oldest = it;
        cachedBytes_ -= oldest->pcm.size();
        cache_.erase(oldest);
    }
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
