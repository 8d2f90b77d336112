// SPDX-License-Identifier: GPL-3.0-or-later
#include "speaker.h"

#include "core/speech/synthesizer.h"

#include <pulse/pulseaudio.h>

#include <QMetaObject>

#include <atomic>
#include <mutex>

namespace kivora {

namespace {

// What the server holds ahead of the ear.
constexpr int BufferMs = 200;

} // namespace

// The server's main loop runs on a thread of its own; every call into the
// library holds its lock, and its callbacks only wake a waiting caller or post
// to the Speaker's thread.
struct Speaker::Pulse {
    Speaker *owner = nullptr;
    pa_threaded_mainloop *loop = nullptr;
    pa_context *context = nullptr;
    pa_stream *stream = nullptr;
    std::atomic<quint64> generation{0}; // of the term playing; callbacks of older ones are ignored
    quint64 drainGeneration = 0;        // of the one drain pending (a new term drops an undrained stream)
    std::mutex starting;

    explicit Pulse(Speaker *o) : owner(o) {}
    ~Pulse()
    {
        if (!loop)
            return;
        pa_threaded_mainloop_lock(loop);
        dropStream();
        dropContext();
        pa_threaded_mainloop_unlock(loop);
        pa_threaded_mainloop_stop(loop);
        pa_threaded_mainloop_free(loop);
    }

    struct Lock {
        pa_threaded_mainloop *l;
        explicit Lock(pa_threaded_mainloop *loop) : l(loop) { pa_threaded_mainloop_lock(l); }
        ~Lock() { pa_threaded_mainloop_unlock(l); }
    };

    static void wake(pa_context *, void *self)
    {
        auto *p = static_cast<Pulse *>(self);
        pa_threaded_mainloop_signal(p->loop, 0);
        if (p->context && !PA_CONTEXT_IS_GOOD(pa_context_get_state(p->context)))
            p->post(&Speaker::onBroken);
    }
    static void wakeStream(pa_stream *s, void *self)
    {
        auto *p = static_cast<Pulse *>(self);
        pa_threaded_mainloop_signal(p->loop, 0);
        if (!PA_STREAM_IS_GOOD(pa_stream_get_state(s)))
            p->post(&Speaker::onBroken);
    }
    static void drained(pa_stream *, int success, void *self)
    {
        auto *p = static_cast<Pulse *>(self);
        if (success)
            p->post(&Speaker::onDrained, p->drainGeneration);
    }

    // To the Speaker's thread; dropped if the Speaker is gone by then.
    void post(void (Speaker::*slot)(quint64), quint64 g)
    {
        Speaker *o = owner;
        QMetaObject::invokeMethod(
            o, [o, slot, g] { (o->*slot)(g); }, Qt::QueuedConnection);
    }
    void post(void (Speaker::*slot)(quint64)) { post(slot, generation.load()); }

    void dropStream()
    {
        if (!stream)
            return;
        pa_stream_set_state_callback(stream, nullptr, nullptr);
        pa_stream_disconnect(stream);
        pa_stream_unref(stream);
        stream = nullptr;
    }

    void dropContext()
    {
        if (!context)
            return;
        pa_context_set_state_callback(context, nullptr, nullptr);
        pa_context_disconnect(context);
        pa_context_unref(context);
        context = nullptr;
    }

    // A connection to the server, made afresh when the last one broke.
    // Called with the lock held.
    bool connect()
    {
        if (context && pa_context_get_state(context) == PA_CONTEXT_READY)
            return true;
        dropStream();
        dropContext();
        context = pa_context_new(pa_threaded_mainloop_get_api(loop), "Kivora");
        if (!context)
            return false;
        pa_context_set_state_callback(context, wake, this);
        if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            dropContext();
            return false;
        }
        while (true) {
            const pa_context_state_t state = pa_context_get_state(context);
            if (state == PA_CONTEXT_READY)
                return true;
            if (!PA_CONTEXT_IS_GOOD(state)) {
                dropContext();
                return false;
            }
            pa_threaded_mainloop_wait(loop);
        }
    }

    bool start()
    {
        const std::lock_guard guard(starting);
        if (loop)
            return true;
        loop = pa_threaded_mainloop_new();
        if (!loop)
            return false;
        if (pa_threaded_mainloop_start(loop) < 0) {
            pa_threaded_mainloop_free(loop);
            loop = nullptr;
            return false;
        }
        return true;
    }

    // A new playback stream for mono 16-bit PCM at rate, in place of any
    // other. Called with the lock held.
    bool openStream(int rate)
    {
        dropStream();
        const pa_sample_spec format{PA_SAMPLE_S16NE, uint32_t(rate), 1};
        stream = pa_stream_new(context, "term", &format, nullptr);
        if (!stream)
            return false;
        pa_stream_set_state_callback(stream, wakeStream, this);
        pa_buffer_attr attr;
        attr.maxlength = uint32_t(-1);
        attr.tlength = uint32_t(pa_usec_to_bytes(pa_usec_t(BufferMs) * 1000, &format));
        attr.prebuf = uint32_t(-1);
        attr.minreq = uint32_t(-1);
        attr.fragsize = uint32_t(-1);
        if (pa_stream_connect_playback(stream, nullptr, &attr, PA_STREAM_ADJUST_LATENCY, nullptr, nullptr) < 0) {
            dropStream();
            return false;
        }
        while (true) {
            const pa_stream_state_t state = pa_stream_get_state(stream);
            if (state == PA_STREAM_READY)
                return true;
            if (!PA_STREAM_IS_GOOD(state)) {
                dropStream();
                return false;
            }
            pa_threaded_mainloop_wait(loop);
        }
    }
};

Speaker::Speaker(QObject *parent) : QObject(parent), pulse_(std::make_unique<Pulse>(this))
{
    keepOpen_.setSingleShot(true);
    keepOpen_.setInterval(KeepOpenMs);
    connect(&keepOpen_, &QTimer::timeout, this, &Speaker::close);
}

Speaker::~Speaker() = default;

bool Speaker::fail()
{
    close();
    emit failed();
    return false;
}

void Speaker::close()
{
    keepOpen_.stop();
    done_ = true;
    ++pulse_->generation;
    if (!pulse_->loop)
        return;
    Pulse::Lock lock(pulse_->loop);
    pulse_->dropStream();
}

void Speaker::stop()
{
    // Closing the stream is what drops the samples the server still holds.
    close();
}

bool Speaker::warmUp()
{
    if (!pulse_->start())
        return false;
    Pulse::Lock lock(pulse_->loop);
    return pulse_->connect();
}

bool Speaker::speak(const QString &pinyin)
{
    const QByteArray pcm = Synthesizer::instance().pcm(pinyin);
    const int rate = Synthesizer::instance().sampleRate();
    if (pcm.isEmpty() || rate <= 0 || !pulse_->start())
        return fail();
    keepOpen_.stop();
    const quint64 generation = ++pulse_->generation;
    {
        Pulse::Lock lock(pulse_->loop);
        // Every term gets a fresh stream: one still playing is silenced at
        // once, and a drained one left open did not always play its next term
        // (11 of 30 presses unheard at a null sink); a new stream costs about
        // a millisecond on the open connection.
        if (!pulse_->connect() || !pulse_->openStream(rate)) {
            done_ = true; // neither leaves a stream behind
        } else {
            pa_stream *s = pulse_->stream;
            if (pa_stream_write(s, pcm.constData(), size_t(pcm.size()), nullptr, 0, PA_SEEK_RELATIVE) < 0) {
                pulse_->dropStream();
                done_ = true;
            } else {
                // Shorter than the buffer: play it now rather than wait for more.
                if (pa_operation *o = pa_stream_trigger(s, nullptr, nullptr))
                    pa_operation_unref(o);
                pulse_->drainGeneration = generation;
                if (pa_operation *o = pa_stream_drain(s, Pulse::drained, pulse_.get()))
                    pa_operation_unref(o);
                done_ = false;
            }
        }
    }
    if (done_)
        return fail();
    pinyin_ = pinyin;
    emit started(pinyin);
    return true;
}

void Speaker::onDrained(quint64 generation)
{
    if (generation != pulse_->generation.load() || done_)
        return;
    done_ = true;
    keepOpen_.start();
    emit finished(pinyin_);
}

void Speaker::onBroken(quint64 generation)
{
    // The server went away. The next term connects afresh; the one playing
    // is lost, and says so.
    if (generation != pulse_->generation.load())
        return;
    const bool playing = !done_;
    close();
    if (playing)
        emit failed();
}

} // namespace kivora
