// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

namespace kivora {

// Plays a term's voice on the sound server's default output. One term at a
// time: a new speak() cuts off the one still playing. Without a server, or
// with a broken voice, speak() returns false and failed() is emitted at
// once. A server that accepts but never answers holds speak() until the
// client library gives up on it.
//
// It talks to the server through its own client library rather than Qt
// Multimedia, which connects once per process and stays silent for the rest
// of the run once the server has been away for more than a few seconds: here
// a connection the server dropped is made afresh at the next term, so the
// voice is back with the server.
//
// The whole term is handed to the server within speak(), on a stream of its
// own; the connection stays open, so a click costs no connection. A played
// stream is closed a few seconds later.
class Speaker : public QObject {
    Q_OBJECT
public:
    explicit Speaker(QObject *parent = nullptr);
    ~Speaker() override;

    bool speak(const QString &pinyin);
    void stop();
    // Connects to the server ahead of the first term (from any thread but
    // not while speak() runs); false if there is none now.
    bool warmUp();

    // How long an idle stream stays open.
    static constexpr int KeepOpenMs = 5000;

signals:
    // The server took the term's samples (emitted from within speak()).
    void started(const QString &pinyin);
    // The server played the term to its end; what is left to hear is the
    // output's own latency.
    void finished(const QString &pinyin);
    void failed();

private:
    struct Pulse;
    bool fail();
    void close();
    void onDrained(quint64 generation);
    void onBroken(quint64 generation);

    std::unique_ptr<Pulse> pulse_;
    bool done_ = true;
    QString pinyin_;
    QTimer keepOpen_;
};

} // namespace kivora
