// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

namespace kivora {

// Plays a term's voice on the sound server's default output. One term at a
// time: a new speak() cuts off the one still playing.
//
// The caller never waits for the voice or the sound server: speak() hands the
// term to the voice's own thread, which synthesizes it, connects when there is
// no connection and plays it. A server that does not answer within DeadlineMs
// loses that term (failed()), and is asked afresh at the next one, so the
// voice is back as soon as a server answers again.
//
// It talks to the server through its own client library rather than Qt
// Multimedia, which connects once per process and stays silent for the rest
// of the run once the server has been away for more than a few seconds.
//
// The connection is kept for the whole run, so every term costs what the
// first does. Each term plays on a stream of its own, corked once it has
// played (the server may sleep meanwhile) until the next term replaces it.
class Speaker : public QObject {
    Q_OBJECT
public:
    explicit Speaker(QObject *parent = nullptr);
    ~Speaker() override;

    // Starts the term's voice. False when the last term found no sound (no
    // server, a broken voice): the learner can be told at once. The term is
    // tried all the same; started() says when it plays after all.
    bool speak(const QString &pinyin);
    void stop();
    // Readies the voice, the connection and the stream on the voice's thread.
    void warmUp();

    // How long the sound server may take to take a term.
    static constexpr int DeadlineMs = 1000;

signals:
    // The server took the term's samples and plays them.
    void started(const QString &pinyin);
    // The server played the term to its end; what is left to hear is the
    // output's own latency.
    void finished(const QString &pinyin);
    // The term will not be heard: no voice, no server, no answer in time, or
    // the server went away while it played.
    void failed();

private:
    struct Worker;
    void onStarted(quint64 generation);
    void onDrained(quint64 generation);
    void onFailed(quint64 generation);

    std::unique_ptr<Worker> worker_;
    quint64 generation_ = 0; // of the latest speak() or stop()
    QString pinyin_;         // of that term
    bool playing_ = false;
};

} // namespace kivora
