#pragma once

#include <QObject>
#include <QString>

class QAudioSink;
class PcmSource;

// Plays a term's voice on the default sound output. One term at a time: a new
// speak() cuts off the one still playing. Without a sound device or server, or
// with a broken voice, speak() returns false and failed() is emitted; nothing blocks.
class Speaker : public QObject
{
    Q_OBJECT
public:
    explicit Speaker(QObject *parent = nullptr);
    ~Speaker() override;

    bool speak(const QString &pinyin);
    void stop();

signals:
    // The sink took the term's first samples.
    void started(const QString &pinyin);
    void failed();

private:
    bool fail();
    void dropSink();

    QAudioSink *m_sink = nullptr;
    PcmSource *m_source = nullptr;
    QString m_pinyin;
};
