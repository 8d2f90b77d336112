// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

class QAudioSink;
class QIODevice;

namespace kivora {

// Plays a term's voice on the default sound output. One term at a time: a new
// speak() cuts off the one still playing. Without a sound device or server, or
// with a broken voice, speak() returns false and failed() is emitted; nothing blocks.
//
// The sink is written to (not pulled from), so speak() hands the first samples to
// the sound server before it returns. The stream stays open for a few seconds after
// a term so the next click costs no connection; idle longer, it is closed.
class Speaker : public QObject {
    Q_OBJECT
public:
    explicit Speaker(QObject *parent = nullptr);
    ~Speaker() override;

    bool speak(const QString &pinyin);
    void stop();

    // How long an idle stream stays open.
    static constexpr int KeepOpenMs = 5000;

signals:
    // The sink took the term's first samples (emitted from within speak()).
    void started(const QString &pinyin);
    // The sound server took the term's last samples; what is left to hear is
    // the output's own latency.
    void finished(const QString &pinyin);
    void failed();

private:
    bool fail();
    bool open();
    void close();
    void feed();
    void onState();

    QAudioSink *sink_ = nullptr;
    QIODevice *io_ = nullptr;
    QByteArray pcm_;
    qsizetype pos_ = 0;
    bool done_ = true;
    QString pinyin_;
    QTimer feed_;
    QTimer keepOpen_;
};

} // namespace kivora
