// SPDX-License-Identifier: GPL-3.0-or-later
#include "synthesizer.h"

#include "contour.h"
#include "speechinput.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <espeak-ng/speak_lib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

// A sanitizer's report goes to stderr, which is captured while the library
// loads; it is pointed at the terminal meanwhile. Absent without sanitizers.
extern "C" void __sanitizer_set_report_fd(void *fd) __attribute__((weak)); // NOLINT(bugprone-reserved-identifier)

namespace kivora {

namespace {

// What the voice hands back for one input: its samples and where each phoneme starts.
struct Take {
    QByteArray pcm;
    QList<Phone> phones;
};

int collect(short *wav, int count, espeak_EVENT *events)
{
    if (!events || !events->user_data)
        return 0;
    auto *take = static_cast<Take *>(events->user_data);
    if (wav && count > 0)
        take->pcm.append(reinterpret_cast<const char *>(wav), qsizetype(count) * qsizetype(sizeof(short)));
    for (const espeak_EVENT *e = events; e->type != espeakEVENT_LIST_TERMINATED; ++e) {
        if (e->type != espeakEVENT_PHONEME)
            continue;
        char name[sizeof e->id.string + 1] = {};
        std::memcpy(name, e->id.string, sizeof e->id.string);
        take->phones.append(Phone{qsizetype(e->sample), phoneKind(name)});
    }
    return 0; // go on
}

// The voice pads a word with silence on both sides. In front only a
// millisecond is left, faded in, so the word is heard as the stream starts;
// behind, 20 ms let it fade out cleanly. Returns the first sample kept.
qsizetype trimSilence(QByteArray &pcm, int sampleRate)
{
    auto *s = reinterpret_cast<int16_t *>(pcm.data());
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
        return 0;
    }
    const qsizetype fade = std::max(1, sampleRate / 1000);
    first = std::max<qsizetype>(0, first - fade);
    last = std::min(n, last + sampleRate / 50);
    for (qsizetype i = 0; i < fade && first + i < last; ++i)
        s[first + i] = int16_t(int(s[first + i]) * int(i) / int(fade));
    pcm = pcm.mid(first * 2, (last - first) * 2);
    return first;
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
                __sanitizer_set_report_fd(
                    reinterpret_cast<void *>(intptr_t(saved_))); // NOLINT(performance-no-int-to-ptr)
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
                __sanitizer_set_report_fd(
                    reinterpret_cast<void *>(intptr_t(STDERR_FILENO))); // NOLINT(performance-no-int-to-ptr)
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

// The library lives in a child process: the program's own binary started
// afresh with ChildVariable set, which does its work before main(). Damaged
// voice data (an empty phontab, a phonindex of random bytes) makes the library
// read out of bounds and take its process down, which then costs only the
// voice. And the library opens an audio device as it starts, although it only
// hands samples back: in the child that device is made to fail at once, so a
// sound server that accepts and never answers cannot hold the voice up.
//
// The child answers on its stdin/stdout, one socket: first a line, "ok RATE"
// or why it cannot speak; then for each line of voice input a native int32
// byte count (-1: the library refused) and the samples, then an int32 count
// of syllables and where each is heard, int32 first and end sample.
constexpr char ChildVariable[] = "KIVORA_VOICE_CHILD";
constexpr int StartTimeoutMs = 15000;
constexpr int ReplyTimeoutMs = 5000;
// A child that ended while speaking is started again this often in a run.
constexpr int Restarts = 3;

// Starts the library, sets the voice and the learner's pace; the error in
// words when it cannot.
QString startLibrary(int &rate)
{
    // DONT_EXIT: without it a missing data folder ends the whole program.
    // Phoneme events: where each syllable's vowel starts, for shapeTones().
    rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr,
                             espeakINITIALIZE_DONT_EXIT | espeakINITIALIZE_PHONEME_EVENTS);
    if (rate <= 0)
        return QStringLiteral("espeak-ng could not start (voice data missing?)");
    if (espeak_SetVoiceByName(Synthesizer::Voice) != EE_OK) {
        espeak_Terminate();
        return QStringLiteral("espeak-ng has no voice %1").arg(QLatin1String(Synthesizer::Voice));
    }
    espeak_SetSynthCallback(collect);
    espeak_SetParameter(espeakRATE, Synthesizer::Rate, 0);
    espeak_SetParameter(espeakPITCH, Synthesizer::Pitch, 0);
    espeak_SetParameter(espeakRANGE, Synthesizer::Range, 0);
    return {};
}

// One term's PCM from its voice input, and where its syllables are; empty
// when the library refused.
QByteArray synthesize(const QString &input, int sampleRate, QList<SyllableSpan> *spans = nullptr)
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
    Take take;
    const espeak_ERROR err =
        espeak_Synth(text.constData(), size_t(text.size()) + 1, 0, POS_CHARACTER, 0, flags, nullptr, &take);
    if (err != EE_OK)
        return {};
    shapeTones(take.pcm, take.phones, inputTones(input));
    const qsizetype first = trimSilence(take.pcm, sampleRate);
    for (Phone &p : take.phones)
        p.sample -= first;
    if (spans)
        *spans = syllableSpans(take.phones, take.pcm.size() / qsizetype(sizeof(int16_t)));
    return take.pcm;
}

bool writeAll(int fd, const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

// Reads size bytes within timeoutMs in all; false on end, error or time out.
bool readAll(int fd, char *data, size_t size, int timeoutMs)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (size > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, int(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        const ssize_t n = ::read(fd, data, size);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

// One reply of the child: the PCM's size (-1: none), the PCM, then the
// number of syllables and where each one is. False when the parent is gone.
bool answer(const QString &input, int rate)
{
    QList<SyllableSpan> spans;
    const QByteArray pcm = synthesize(input, rate, &spans);
    const int32_t size = pcm.isEmpty() ? -1 : int32_t(pcm.size());
    std::vector<int32_t> marks{int32_t(spans.size())};
    for (const SyllableSpan &s : spans)
        marks.insert(marks.end(), {int32_t(s.from), int32_t(s.to)});
    return writeAll(STDOUT_FILENO, reinterpret_cast<const char *>(&size), sizeof size) &&
           writeAll(STDOUT_FILENO, pcm.constData(), size_t(pcm.size())) &&
           writeAll(STDOUT_FILENO, reinterpret_cast<const char *>(marks.data()), marks.size() * sizeof(int32_t));
}

// The child's side: runs before main() when ChildVariable is set, answers
// until its parent goes, and ends the process.
[[noreturn]] void serveAndExit()
{
    int rate = 0;
    QString error;
    {
        StderrCapture capture; // the library's chatter; the parent says what matters
        error = startLibrary(rate);
        // A voice whose dictionary is broken loads but says nothing.
        if (error.isEmpty() && synthesize(speechInput(QStringLiteral("ni3hao3")), rate).isEmpty())
            error = QStringLiteral("espeak-ng voice %1 produces no sound").arg(QLatin1String(Synthesizer::Voice));
        const QByteArray said = capture.release().trimmed();
        if (!error.isEmpty() && !said.isEmpty())
            error += QStringLiteral(": ") + QString::fromLocal8Bit(said.split('\n').constFirst().trimmed());
    }
    const QByteArray first = (error.isEmpty() ? "ok " + QByteArray::number(rate) : error.toLocal8Bit()) + '\n';
    if (!writeAll(STDOUT_FILENO, first.constData(), size_t(first.size())) || !error.isEmpty())
        ::_exit(error.isEmpty() ? 0 : 1);
    QByteArray line;
    char buf[256];
    while (true) {
        const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            ::_exit(0); // the parent is gone
        line.append(buf, n);
        qsizetype end;
        while ((end = line.indexOf('\n')) >= 0) {
            const QString input = QString::fromUtf8(line.left(end));
            line.remove(0, end + 1);
            if (!answer(input, rate))
                ::_exit(0);
        }
    }
}

[[maybe_unused]] const bool childRunsFirst = [] {
    if (std::getenv(ChildVariable))
        serveAndExit();
    return false;
}();

// The child's environment: the parent's, with the audio device the library
// opens at its start made to fail at once (no sound server, no ALSA device).
std::vector<QByteArray> childEnvironment()
{
    std::vector<QByteArray> env;
    for (char **e = environ; *e; ++e) {
        const QByteArray entry(*e);
        if (!entry.startsWith("PULSE_SERVER=") && !entry.startsWith("ALSA_CONFIG_PATH=") &&
            !entry.startsWith("PULSE_CLIENTCONFIG="))
            env.push_back(entry);
    }
    env.emplace_back(QByteArray(ChildVariable) + "=1");
    env.emplace_back("PULSE_SERVER=unix:/nonexistent/kivora-voice-plays-nothing");
    env.emplace_back("PULSE_CLIENTCONFIG=/dev/null");
    env.emplace_back("ALSA_CONFIG_PATH=/dev/null");
    return env;
}

} // namespace

Synthesizer &Synthesizer::instance()
{
    static Synthesizer synthesizer;
    return synthesizer;
}

Synthesizer::~Synthesizer()
{
    std::lock_guard lock(mutex_);
    stopChildLocked();
}

void Synthesizer::stopChildLocked()
{
    if (socket_ >= 0) {
        ::close(socket_); // the child ends at the end of its input
        socket_ = -1;
    }
    if (child_ > 0) {
        // It ends at once unless it hangs in the library: then it is killed.
        int status = 0;
        for (int i = 0; i < 20 && ::waitpid(child_, &status, WNOHANG) == 0; ++i)
            ::usleep(5000);
        if (::waitpid(child_, &status, WNOHANG) == 0) {
            ::kill(child_, SIGKILL);
            while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
            }
        }
        child_ = -1;
    }
}

// Why the child ended, once it has.
QString Synthesizer::reapLocked(const QByteArray &said)
{
    int status = 0;
    pid_t done = 0;
    for (int i = 0; i < 40 && (done = ::waitpid(child_, &status, WNOHANG)) == 0; ++i)
        ::usleep(5000);
    if (done == 0) {
        ::kill(child_, SIGKILL);
        while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
        }
        child_ = -1;
        return QStringLiteral("espeak-ng did not finish starting its voice");
    }
    child_ = -1;
    if (WIFSIGNALED(status))
        return QStringLiteral("espeak-ng crashed starting its voice (signal %1; voice data damaged?)")
            .arg(WTERMSIG(status));
    const QString reason = QString::fromLocal8Bit(said.trimmed());
    // Nothing said: it ended on the way (a sanitizer's abort after its report).
    return reason.isEmpty() ? QStringLiteral("espeak-ng ended while starting its voice (voice data damaged?)") : reason;
}

bool Synthesizer::startChildLocked()
{
    int sv[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0) {
        error_ = QStringLiteral("no socket for the voice: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, sv[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, sv[1], STDOUT_FILENO);
    std::vector<QByteArray> env = childEnvironment();
    std::vector<char *> envp;
    envp.reserve(env.size() + 1);
    for (QByteArray &e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    char exe[] = "/proc/self/exe";
    char *argv[] = {exe, nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, exe, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(sv[1]);
    if (spawned != 0) {
        ::close(sv[0]);
        error_ =
            QStringLiteral("the voice's process did not start: %1").arg(QString::fromLocal8Bit(std::strerror(spawned)));
        return false;
    }
    child_ = pid;
    socket_ = sv[0];
    // Its first line: "ok RATE", or why not.
    QByteArray said;
    char c;
    bool ended = false;
    while (!said.endsWith('\n') && said.size() < 4096) {
        if (!readAll(socket_, &c, 1, StartTimeoutMs)) {
            ended = true;
            break;
        }
        said += c;
    }
    if (!ended && said.startsWith("ok ")) {
        sampleRate_ = said.mid(3).trimmed().toInt();
        if (sampleRate_ > 0)
            return true;
    }
    ::close(socket_);
    socket_ = -1;
    error_ = reapLocked(said);
    return false;
}

bool Synthesizer::initLocked()
{
    if (state_ != State::Untried)
        return state_ == State::Ready;
    state_ = State::Failed;
    if (!startChildLocked()) {
        sampleRate_ = 0;
        std::fprintf(stderr, "kivora: no speech: %s\n", qPrintable(error_));
        return false;
    }
    state_ = State::Ready;
    return true;
}

QByteArray Synthesizer::synthesizeLocked(const QString &input, QList<SyllableSpan> &spans)
{
    ++syntheses_;
    const QByteArray line = input.toUtf8() + '\n';
    int32_t size = 0, count = 0;
    if (writeAll(socket_, line.constData(), size_t(line.size())) &&
        readAll(socket_, reinterpret_cast<char *>(&size), sizeof size, ReplyTimeoutMs) && size <= MaxTermBytes) {
        QByteArray pcm(std::max<int32_t>(size, 0), Qt::Uninitialized);
        if (readAll(socket_, pcm.data(), size_t(pcm.size()), ReplyTimeoutMs) &&
            readAll(socket_, reinterpret_cast<char *>(&count), sizeof count, ReplyTimeoutMs) && count >= 0 &&
            count <= MaxSyllables) {
            std::vector<int32_t> marks(size_t(count) * 2);
            if (readAll(socket_, reinterpret_cast<char *>(marks.data()), marks.size() * sizeof(int32_t),
                        ReplyTimeoutMs)) {
                for (size_t i = 0; i < marks.size(); i += 2)
                    spans.append({marks[i], marks[i + 1], marks[i + 1]});
                return pcm;
            }
        }
    }
    // The child ended or hangs: the next term starts another, a few times a run.
    stopChildLocked();
    state_ = ++restarts_ <= Restarts ? State::Untried : State::Failed;
    if (state_ == State::Failed) {
        error_ = QStringLiteral("espeak-ng ended while speaking");
        std::fprintf(stderr, "kivora: no speech: %s\n", qPrintable(error_));
    }
    return {};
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
    QList<SyllableSpan> spans;
    QByteArray pcm = synthesizeLocked(input, spans);
    if (!pcm.isEmpty()) {
        cache_.insert(pinyin, Cached{pcm, spans, ++uses_});
        cachedBytes_ += pcm.size();
        evictLocked();
    }
    return pcm;
}

QList<SyllableSpan> Synthesizer::syllables(const QString &pinyin)
{
    pcm(pinyin);
    std::lock_guard lock(mutex_);
    const auto it = cache_.constFind(pinyin);
    return it == cache_.cend() ? QList<SyllableSpan>() : it->syllables;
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

bool Synthesizer::broken()
{
    return state_.load() == State::Failed;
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
