#include "speech/speaker.h"

#include "speech/synthesizer.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>

#include <cstring>

// Hands a term's cached PCM to the sink, without a copy, and says when the sink
// first takes some.
class PcmSource : public QIODevice
{
    Q_OBJECT
public:
    using QIODevice::QIODevice;

    void setPcm(const QByteArray &pcm)
    {
        m_pcm = pcm;
        m_pos = 0;
        m_firstRead = false;
    }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return m_pcm.size() - m_pos + QIODevice::bytesAvailable(); }
    bool atEnd() const override { return m_pos >= m_pcm.size(); }

signals:
    void firstRead();

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 n = std::min<qint64>(maxSize, m_pcm.size() - m_pos);
        if (n <= 0)
            return 0;
        std::memcpy(data, m_pcm.constData() + m_pos, size_t(n));
        m_pos += n;
        if (!m_firstRead) {
            m_firstRead = true;
            emit firstRead();
        }
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_pcm;
    qint64 m_pos = 0;
    bool m_firstRead = false;
};

Speaker::Speaker(QObject *parent) : QObject(parent) {}

Speaker::~Speaker()
{
    stop();
}

bool Speaker::fail()
{
    dropSink();
    emit failed();
    return false;
}

void Speaker::dropSink()
{
    stop();
    if (m_sink) {
        m_sink->disconnect(this);
        m_sink->deleteLater(); // may be inside its own signal
        m_sink = nullptr;
    }
}

void Speaker::stop()
{
    if (m_sink) {
        m_sink->reset();
        m_sink->stop();
    }
    if (m_source)
        m_source->close();
}

bool Speaker::speak(const QString &pinyin)
{
    stop();
    const QByteArray pcm = Synthesizer::instance().pcm(pinyin);
    const int rate = Synthesizer::instance().sampleRate();
    if (pcm.isEmpty() || rate <= 0)
        return fail();

    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return fail();
    QAudioFormat format;
    format.setSampleRate(rate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        return fail();

    // A sink of its own for every term: Qt's PulseAudio sink, restarted, shrinks its
    // buffer each time until it stops asking for data.
    dropSink();
    m_sink = new QAudioSink(device, format, this);
    m_sink->setBufferSize(rate / 10 * 2); // 100 ms: starts at once, survives a busy UI thread
    connect(m_sink, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
        if (state == QAudio::StoppedState && m_sink && m_sink->error() != QAudio::NoError
            && m_sink->error() != QAudio::UnderrunError)
            fail();
    });
    if (!m_source) {
        m_source = new PcmSource(this);
        connect(m_source, &PcmSource::firstRead, this, [this] { emit started(m_pinyin); });
    }
    m_pinyin = pinyin;
    m_source->setPcm(pcm);
    m_source->open(QIODevice::ReadOnly);
    m_sink->start(m_source);
    if (m_sink->error() != QAudio::NoError)
        return fail();
    return true;
}

#include "speaker.moc"
