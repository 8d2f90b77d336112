// SPDX-License-Identifier: GPL-3.0-or-later
#include "speaker.h"

#include "core/speech/synthesizer.h"

#include <QMetaObject>

#include <chrono>
#include <condition_variable>
#include <list>
#include <mutex>
#include <pulse/pulseaudio.h>
#include <thread>

namespace kivora {

namespace {

// What the server holds ahead of the ear.
constexpr int BufferMs = 200;

using Clock = std::chrono::steady_clock;

} // namespace

// Two threads of the voice's own: the worker, which takes the terms asked for
// and waits for the server where it must, and the client library's loop,
// whose callbacks only wake the worker or post to the Speaker's thread. Every
// call into the library holds the loop's lock.
struct Speaker::Worker {
    Speaker *owner;

    // What the Speaker asks, newest only.
    enum class Ask { None, Warm, Speak, Stop };
    std::mutex asking;
    std::condition_variable asked;
    Ask ask = Ask::None;
    QString askPinyin;
    quint64 askGeneration = 0;
    bool quit = false;
    std::atomic<bool> quitting{false};
    // The last try found no sound.
    std::atomic<bool> silent{false};

    pa_threaded_mainloop *loop = nullptr;
    pa_context *context = nullptr;
    pa_stream *stream = nullptr;
    int streamRate = 0;
    bool expired = false;
    quint64 playing = 0; // generation of the term in the stream; 0 when none
    // One per drain not answered yet. Each stays until its callback runs:
    // the library calls back even after its stream was dropped (at the
    // latest when the request times out), and a drain cut short by the next
    // term may be answered only then.
    struct DrainTag {
        Worker *worker;
        quint64 generation;
    };
    std::list<DrainTag> drains;

    std::thread thread;

    explicit Worker(Speaker *o) : owner(o)
    {
        loop = pa_threaded_mainloop_new();
        if (loop && pa_threaded_mainloop_start(loop) < 0) {
            pa_threaded_mainloop_free(loop);
            loop = nullptr;
        }
        thread = std::thread([this] { run(); });
    }

    ~Worker()
    {
        {
            const std::lock_guard guard(asking);
            quit = true;
        }
        quitting = true;
        asked.notify_all();
        if (loop) {
            pa_threaded_mainloop_lock(loop);
            pa_threaded_mainloop_signal(loop, 0);
            pa_threaded_mainloop_unlock(loop);
        }
        thread.join();
        if (!loop)
            return;
        pa_threaded_mainloop_lock(loop);
        dropAll();
        pa_threaded_mainloop_unlock(loop);
        pa_threaded_mainloop_stop(loop);
        pa_threaded_mainloop_free(loop);
    }

    void put(Ask a, const QString &pinyin, quint64 generation)
    {
        {
            const std::lock_guard guard(asking);
            // A warm-up never displaces a term; a stop displaces a term not yet played.
            if (a == Ask::Warm && ask != Ask::None)
                return;
            ask = a;
            askPinyin = pinyin;
            askGeneration = generation;
        }
        asked.notify_one();
    }

    struct Lock {
        pa_threaded_mainloop *l;
        explicit Lock(pa_threaded_mainloop *loop) : l(loop) { pa_threaded_mainloop_lock(l); }
        ~Lock() { pa_threaded_mainloop_unlock(l); }
    };

    // To the Speaker's thread; dropped if the Speaker is gone by then.
    void post(void (Speaker::*slot)(quint64), quint64 g)
    {
        Speaker *o = owner;
        QMetaObject::invokeMethod(
            o, [o, slot, g] { (o->*slot)(g); }, Qt::QueuedConnection);
    }

    // A try that found no sound: that term and one asked meanwhile are lost.
    void fail(quint64 g)
    {
        silent = true;
        {
            const std::lock_guard guard(asking);
            if (ask == Ask::Speak) {
                g = askGeneration;
                ask = Ask::None;
            }
        }
        post(&Speaker::onFailed, g);
    }

    void run()
    {
        while (true) {
            Ask a;
            QString pinyin;
            quint64 g;
            {
                std::unique_lock lock(asking);
                asked.wait(lock, [this] { return quit || ask != Ask::None; });
                if (quit)
                    return;
                a = ask;
                pinyin = askPinyin;
                g = askGeneration;
                ask = Ask::None;
            }
            if (a == Ask::Warm)
                warm();
            else if (a == Ask::Stop)
                hush();
            else
                play(pinyin, g);
        }
    }

    void warm()
    {
        Synthesizer &synth = Synthesizer::instance();
        if (!synth.available() || !loop) {
            silent = true;
            return;
        }
        Lock lock(loop);
        const bool ok = ready(synth.sampleRate(), Clock::now() + std::chrono::milliseconds(DeadlineMs));
        if (!ok)
            dropAll();
        silent = !ok;
    }

    void hush()
    {
        if (!loop)
            return;
        Lock lock(loop);
        playing = 0;
        if (stream && pa_stream_get_state(stream) == PA_STREAM_READY) {
            // Corked first, so the flush drops what is left instead of playing on.
            done(pa_stream_cork(stream, 1, nullptr, nullptr));
            done(pa_stream_flush(stream, nullptr, nullptr));
        }
    }

    void play(const QString &pinyin, quint64 g)
    {
        Synthesizer &synth = Synthesizer::instance();
        const QByteArray pcm = synth.pcm(pinyin);
        const int rate = synth.sampleRate();
        if (pcm.isEmpty() || rate <= 0 || !loop) {
            fail(g);
            return;
        }
        Lock lock(loop);
        const auto deadline = Clock::now() + std::chrono::milliseconds(DeadlineMs);
        // A fresh stream for every term, on the connection kept: a drained
        // stream used again lost its term now and then (7 of 38 presses
        // unheard at a null sink); a new one costs about a millisecond.
        dropStream();
        if (!ready(rate, deadline)) {
            dropAll();
            fail(g);
            return;
        }
        playing = g;
        // What plays now is dropped where the ear is, and the term goes in
        // there; uncorked and started at once, shorter than the buffer or not.
        done(pa_stream_flush(stream, nullptr, nullptr));
        if (pa_stream_write(stream, pcm.constData(), size_t(pcm.size()), nullptr, 0, PA_SEEK_RELATIVE) < 0) {
            dropAll();
            fail(g);
            return;
        }
        done(pa_stream_cork(stream, 0, nullptr, nullptr));
        pa_operation *trigger = pa_stream_trigger(stream, signalled, this);
        // The server's answer to the trigger says it has the term; a server
        // that keeps its socket open but does not answer loses it here.
        const bool taken = trigger &&
                           waitFor(
                               [&] {
                                   return pa_operation_get_state(trigger) != PA_OPERATION_RUNNING || !stream ||
                                          pa_stream_get_state(stream) != PA_STREAM_READY;
                               },
                               deadline) &&
                           stream && pa_operation_get_state(trigger) == PA_OPERATION_DONE;
        if (trigger)
            pa_operation_unref(trigger);
        if (!taken) {
            dropAll();
            fail(g);
            return;
        }
        silent = false;
        post(&Speaker::onStarted, g);
        DrainTag &tag = drains.emplace_back(DrainTag{this, g});
        done(pa_stream_drain(stream, drained, &tag));
    }

    static void done(pa_operation *o)
    {
        if (o)
            pa_operation_unref(o);
    }

    // Waits with the lock held until done() or the deadline; true if done().
    template <typename Done> bool waitFor(Done isDone, Clock::time_point deadline)
    {
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now()).count();
        if (isDone())
            return true;
        if (left <= 0)
            return false;
        pa_mainloop_api *api = pa_threaded_mainloop_get_api(loop);
        timeval at{};
        pa_gettimeofday(&at);
        pa_timeval_add(&at, pa_usec_t(left));
        expired = false;
        pa_time_event *timer = api->time_new(api, &at, timeUp, this);
        while (!isDone() && !expired && !quitting)
            pa_threaded_mainloop_wait(loop);
        if (timer)
            api->time_free(timer);
        return isDone();
    }

    // A connection and a corked stream for mono 16-bit PCM at rate, each made
    // afresh when the last one broke. Called with the lock held.
    bool ready(int rate, Clock::time_point deadline)
    {
        if (context && !PA_CONTEXT_IS_GOOD(pa_context_get_state(context)))
            dropAll();
        if (!context) {
            context = pa_context_new(pa_threaded_mainloop_get_api(loop), "Kivora");
            if (!context)
                return false;
            pa_context_set_state_callback(context, contextChanged, this);
            if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
                return false;
        }
        const auto contextSettled = [this] {
            const pa_context_state_t s = pa_context_get_state(context);
            return s == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(s);
        };
        if (!waitFor(contextSettled, deadline) || pa_context_get_state(context) != PA_CONTEXT_READY)
            return false;
        if (stream && (streamRate != rate || !PA_STREAM_IS_GOOD(pa_stream_get_state(stream))))
            dropStream();
        if (!stream) {
            const pa_sample_spec format{PA_SAMPLE_S16NE, uint32_t(rate), 1};
            stream = pa_stream_new(context, "term", &format, nullptr);
            if (!stream)
                return false;
            streamRate = rate;
            pa_stream_set_state_callback(stream, streamChanged, this);
            pa_buffer_attr attr;
            attr.maxlength = uint32_t(-1);
            attr.tlength = uint32_t(pa_usec_to_bytes(pa_usec_t(BufferMs) * 1000, &format));
            attr.prebuf = uint32_t(-1);
            attr.minreq = uint32_t(-1);
            attr.fragsize = uint32_t(-1);
            if (pa_stream_connect_playback(stream, nullptr, &attr,
                                           pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY | PA_STREAM_START_CORKED),
                                           nullptr, nullptr) < 0)
                return false;
        }
        const auto streamSettled = [this] {
            const pa_stream_state_t s = pa_stream_get_state(stream);
            return s == PA_STREAM_READY || !PA_STREAM_IS_GOOD(s);
        };
        return waitFor(streamSettled, deadline) && pa_stream_get_state(stream) == PA_STREAM_READY;
    }

    void dropStream()
    {
        playing = 0;
        if (!stream)
            return;
        pa_stream_set_state_callback(stream, nullptr, nullptr);
        pa_stream_disconnect(stream);
        pa_stream_unref(stream);
        stream = nullptr;
    }

    void dropAll()
    {
        dropStream();
        if (!context)
            return;
        pa_context_set_state_callback(context, nullptr, nullptr);
        pa_context_disconnect(context);
        pa_context_unref(context);
        context = nullptr;
    }

    // The server went away: the term playing is lost, and says so.
    void broken()
    {
        silent = true;
        if (playing) {
            post(&Speaker::onFailed, playing);
            playing = 0;
        }
    }

    static void contextChanged(pa_context *c, void *self)
    {
        auto *w = static_cast<Worker *>(self);
        pa_threaded_mainloop_signal(w->loop, 0);
        if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(c)))
            w->broken();
    }
    static void streamChanged(pa_stream *s, void *self)
    {
        auto *w = static_cast<Worker *>(self);
        pa_threaded_mainloop_signal(w->loop, 0);
        if (!PA_STREAM_IS_GOOD(pa_stream_get_state(s)))
            w->broken();
    }
    static void signalled(pa_stream *, int, void *self)
    {
        pa_threaded_mainloop_signal(static_cast<Worker *>(self)->loop, 0);
    }
    static void timeUp(pa_mainloop_api *, pa_time_event *, const timeval *, void *self)
    {
        auto *w = static_cast<Worker *>(self);
        w->expired = true;
        pa_threaded_mainloop_signal(w->loop, 0);
    }
    static void drained(pa_stream *s, int success, void *tagged)
    {
        auto *tag = static_cast<DrainTag *>(tagged);
        Worker *w = tag->worker;
        const quint64 g = tag->generation;
        w->drains.remove_if([tag](const DrainTag &t) { return &t == tag; });
        if (!success || g != w->playing)
            return;
        // Played out: corked until the next term, so the server may sleep.
        w->playing = 0;
        done(pa_stream_cork(s, 1, nullptr, nullptr));
        w->post(&Speaker::onDrained, g);
    }
};

Speaker::Speaker(QObject *parent) : QObject(parent), worker_(std::make_unique<Worker>(this)) {}

Speaker::~Speaker() = default;

bool Speaker::speak(const QString &pinyin)
{
    pinyin_ = pinyin;
    playing_ = false;
    worker_->put(Worker::Ask::Speak, pinyin, ++generation_);
    return !worker_->silent && !Synthesizer::instance().broken();
}

void Speaker::stop()
{
    playing_ = false;
    worker_->put(Worker::Ask::Stop, QString(), ++generation_);
}

void Speaker::warmUp()
{
    worker_->put(Worker::Ask::Warm, QString(), generation_);
}

void Speaker::onStarted(quint64 generation)
{
    if (generation != generation_)
        return;
    playing_ = true;
    emit started(pinyin_);
}

void Speaker::onDrained(quint64 generation)
{
    if (generation != generation_ || !playing_)
        return;
    playing_ = false;
    emit finished(pinyin_);
}

void Speaker::onFailed(quint64 generation)
{
    if (generation != generation_)
        return;
    playing_ = false;
    emit failed();
}

} // namespace kivora
