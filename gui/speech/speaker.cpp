// SPDX-License-Identifier: GPL-3.0-or-later
#include "speaker.h"

#include "core/speech/synthesizer.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>

#include <algorithm>

namespace kivora {

namespace {

// What the server holds ahead of the ear: enough to ride out a busy UI thread,
// and it costs nothing at a new term, which gets a fresh stream anyway.
constexpr int BufferMs = 200;
constexpr int FeedMs = 20;

} // namespace

Speaker::Speaker(QObject *parent) : QObject(parent)
{
    feed_.setInterval(FeedMs);
    feed_.setTimerType(Qt::PreciseTimer);
    connect(&feed_, &QTimer::timeout, this, &Speaker::feed);
    keepOpen_.setSingleShot(true);
    keepOpen_.setInterval(KeepOpenMs);
    connect(&keepOpen_, &QTimer::timeout, this, &Speaker::close);
}

Speaker::~Speaker()
{
    close();
}

bool Speaker::fail()
{
    close();
    emit failed();
    return false;
}

void Speaker::close()
{
    feed_.stop();
    keepOpen_.stop();
    io_ = nullptr;
    done_ = true;
    if (sink_) {
        sink_->disconnect(this);
        sink_->stop();
        sink_->deleteLater(); // may be inside its own signal
        sink_ = nullptr;
    }
}

void Speaker::stop()
{
    // Closing the stream is what drops the samples the server still holds.
    close();
}

// A stream on the default output; false if there is none.
bool Speaker::open()
{
    const int rate = Synthesizer::instance().sampleRate();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull() || rate <= 0)
        return false;
    QAudioFormat format;
    format.setSampleRate(rate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        return false;
    sink_ = new QAudioSink(device, format, this);
    // Set before every start: the sink keeps what the server granted last time,
    // which is less than asked for.
    sink_->setBufferSize(format.bytesForDuration(qint64(BufferMs) * 1000));
    connect(sink_, &QAudioSink::stateChanged, this, &Speaker::onState);
    io_ = sink_->start();
    if (!io_ || sink_->error() != QAudio::NoError)
        return false;
    return true;
}

bool Speaker::speak(const QString &pinyin)
{
    QByteArray pcm = Synthesizer::instance().pcm(pinyin);
    if (pcm.isEmpty())
        return fail();

    // A stream still holding the last term is closed: that silences it at once.
    if (sink_ && (!done_ || sink_->state() != QAudio::IdleState))
        close();
    keepOpen_.stop();
    if (!sink_ && !open())
        return fail();

    // The server waits for a full buffer before it plays: a shorter term gets
    // silence after it.
    const qsizetype buffer = sink_->bufferSize();
    if (pcm.size() < buffer)
        pcm.append(QByteArray(buffer - pcm.size(), '\0'));
    pcm_ = pcm;
    pos_ = 0;
    done_ = false;
    pinyin_ = pinyin;
    feed();
    if (!sink_)
        return false; // feed() failed
    if (pos_ == 0)
        feed_.start(); // the server had no room yet
    return true;
}

void Speaker::feed()
{
    if (!io_ || !sink_)
        return;
    const qsizetype left = pcm_.size() - pos_;
    const qsizetype room = std::min<qsizetype>(sink_->bytesFree(), left) & ~qsizetype(1);
    if (room > 0) {
        const qint64 n = io_->write(pcm_.constData() + pos_, room);
        if (n < 0 || sink_->error() == QAudio::IOError || sink_->error() == QAudio::FatalError) {
            fail();
            return;
        }
        const bool first = pos_ == 0 && n > 0;
        pos_ += n;
        if (first)
            emit started(pinyin_);
    }
    if (pos_ < pcm_.size()) {
        if (!feed_.isActive())
            feed_.start();
    } else {
        feed_.stop();
    }
}

void Speaker::onState()
{
    if (!sink_)
        return;
    const QAudio::State state = sink_->state();
    const QAudio::Error error = sink_->error();
    if (state == QAudio::StoppedState && error != QAudio::NoError && error != QAudio::UnderrunError) {
        fail();
        return;
    }
    // Idle once the server has drained the stream: the term is out.
    if (state == QAudio::IdleState && !done_ && pos_ >= pcm_.size()) {
        done_ = true;
        keepOpen_.start();
        emit finished(pinyin_);
    }
}

} // namespace kivora
