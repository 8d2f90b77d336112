#include "speech/speaker.h"

#include "speech/synthesizer.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>

#include <algorithm>

namespace {

// What the server holds ahead of the ear: enough to ride out a busy UI thread,
// and it costs nothing at a new term, which gets a fresh stream anyway.
constexpr int BufferMs = 200;
constexpr int FeedMs = 20;

} // namespace

Speaker::Speaker(QObject *parent) : QObject(parent)
{
    m_feed.setInterval(FeedMs);
    m_feed.setTimerType(Qt::PreciseTimer);
    connect(&m_feed, &QTimer::timeout, this, &Speaker::feed);
    m_keepOpen.setSingleShot(true);
    m_keepOpen.setInterval(KeepOpenMs);
    connect(&m_keepOpen, &QTimer::timeout, this, &Speaker::close);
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
    m_feed.stop();
    m_keepOpen.stop();
    m_io = nullptr;
    m_done = true;
    if (m_sink) {
        m_sink->disconnect(this);
        m_sink->stop();
        m_sink->deleteLater(); // may be inside its own signal
        m_sink = nullptr;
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
    m_sink = new QAudioSink(device, format, this);
    // Set before every start: the sink keeps what the server granted last time,
    // which is less than asked for.
    m_sink->setBufferSize(format.bytesForDuration(qint64(BufferMs) * 1000));
    connect(m_sink, &QAudioSink::stateChanged, this, &Speaker::onState);
    m_io = m_sink->start();
    if (!m_io || m_sink->error() != QAudio::NoError)
        return false;
    return true;
}

bool Speaker::speak(const QString &pinyin)
{
    QByteArray pcm = Synthesizer::instance().pcm(pinyin);
    if (pcm.isEmpty())
        return fail();

    // A stream still holding the last term is closed: that silences it at once.
    if (m_sink && (!m_done || m_sink->state() != QAudio::IdleState))
        close();
    m_keepOpen.stop();
    if (!m_sink && !open())
        return fail();

    // The server waits for a full buffer before it plays: a shorter term gets
    // silence after it.
    const qsizetype buffer = m_sink->bufferSize();
    if (pcm.size() < buffer)
        pcm.append(QByteArray(buffer - pcm.size(), '\0'));
    m_pcm = pcm;
    m_pos = 0;
    m_done = false;
    m_pinyin = pinyin;
    feed();
    if (!m_sink)
        return false; // feed() failed
    if (m_pos == 0)
        m_feed.start(); // the server had no room yet
    return true;
}

void Speaker::feed()
{
    if (!m_io || !m_sink)
        return;
    const qsizetype left = m_pcm.size() - m_pos;
    const qsizetype room = std::min<qsizetype>(m_sink->bytesFree(), left) & ~qsizetype(1);
    if (room > 0) {
        const qint64 n = m_io->write(m_pcm.constData() + m_pos, room);
        if (n < 0 || m_sink->error() == QAudio::IOError || m_sink->error() == QAudio::FatalError) {
            fail();
            return;
        }
        const bool first = m_pos == 0 && n > 0;
        m_pos += n;
        if (first)
            emit started(m_pinyin);
    }
    if (m_pos < m_pcm.size()) {
        if (!m_feed.isActive())
            m_feed.start();
    } else {
        m_feed.stop();
    }
}

void Speaker::onState()
{
    if (!m_sink)
        return;
    const QAudio::State state = m_sink->state();
    const QAudio::Error error = m_sink->error();
    if (state == QAudio::StoppedState && error != QAudio::NoError && error != QAudio::UnderrunError) {
        fail();
        return;
    }
    // Idle once the server has drained the stream: the term is out.
    if (state == QAudio::IdleState && !m_done && m_pos >= m_pcm.size()) {
        m_done = true;
        m_keepOpen.start();
        emit finished(m_pinyin);
    }
}
