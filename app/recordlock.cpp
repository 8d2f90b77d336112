// SPDX-License-Identifier: GPL-3.0-or-later
#include "recordlock.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>

#include <unistd.h>

namespace kivora {

namespace {

constexpr char request[] = "raise\n";

QString lockPath(const QString &confPath)
{
    return confPath + QStringLiteral(".lock");
}

} // namespace

QString RecordLock::serverName(const QString &confPath)
{
    // The record may not exist yet: its folder is resolved, the name kept.
    const QFileInfo info(confPath);
    QString folder = info.absoluteDir().canonicalPath();
    if (folder.isEmpty())
        folder = info.absolutePath();
    const QByteArray key = (folder + QLatin1Char('/') + info.fileName()).toUtf8();
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(24);
    return QStringLiteral("kivora-%1-%2").arg(QString::number(qulonglong(getuid())), QLatin1String(hash));
}

RecordLock::RecordLock(const QString &confPath, QObject *parent)
    : QObject(parent), confPath_(confPath), lock_(lockPath(confPath))
{
    // A copy that ended without unlocking (killed, crashed) is recognised by
    // its process id; never by age, since a run may last all day.
    lock_.setStaleLockTime(0);
}

RecordLock::~RecordLock()
{
    if (server_)
        server_->close();
}

RecordLock::Outcome RecordLock::acquire()
{
    // The owner may be between taking the lock and listening: it is asked
    // again for a moment before this copy gives up on it.
    const QDeadlineTimer deadline(3000);
    bool namesNoHolder = false;
    while (true) {
        if (lock_.tryLock(0)) {
            listen();
            return Outcome::Owner;
        }
        if (lock_.error() != QLockFile::LockFailedError) {
            problem_ = lock_.error() == QLockFile::PermissionError
                           ? QStringLiteral("cannot create %1").arg(lockPath(confPath_))
                           : QStringLiteral("cannot use %1").arg(lockPath(confPath_));
            return runUnlocked();
        }
        if (askOwner())
            return Outcome::Elsewhere;
        // A lock that names no holder (empty, garbled, not a file) is no
        // evidence of a running copy. A file is given a moment, as a copy
        // starting this instant writes its name just after creating it; then
        // it is replaced. What cannot be replaced leaves the local server as
        // the guard.
        qint64 pid = 0;
        QString host, app;
        if (!lock_.getLockInfo(&pid, &host, &app)) {
            if (namesNoHolder || QFileInfo(lockPath(confPath_)).isDir()) {
                if (lock_.removeStaleLockFile() && lock_.tryLock(0)) {
                    listen();
                    return Outcome::Owner;
                }
                problem_ = QStringLiteral("cannot use %1").arg(lockPath(confPath_));
                return runUnlocked();
            }
            namesNoHolder = true;
        } else {
            namesNoHolder = false;
        }
        if (deadline.hasExpired())
            break;
        QThread::msleep(100);
    }
    // A live copy that does not answer (hung, or without its socket) still
    // writes the record: a second copy beside it would write over it.
    qint64 pid = 0;
    QString host, app;
    if (lock_.getLockInfo(&pid, &host, &app)) {
        problem_ = QStringLiteral("%1 is held by process %2 on %3, which does not answer")
                       .arg(lockPath(confPath_))
                       .arg(pid)
                       .arg(host);
        return Outcome::Silent;
    }
    problem_ = QStringLiteral("cannot use %1").arg(lockPath(confPath_));
    return runUnlocked();
}

RecordLock::Outcome RecordLock::runUnlocked()
{
    // Without the file the local server, whose name follows the record's
    // path, still tells a second copy that this one runs.
    if (askOwner())
        return Outcome::Elsewhere;
    if (!listen())
        problem_ += QStringLiteral("; another copy on the same record is not detected");
    return Outcome::Unlocked;
}

bool RecordLock::askOwner()
{
    QLocalSocket socket;
    socket.connectToServer(serverName(confPath_));
    if (!socket.waitForConnected(1000))
        return false;
    socket.write(request);
    if (!socket.waitForBytesWritten(1000))
        return false;
    // The owner answers once the window is up, so a start that returns has
    // been seen.
    return socket.waitForReadyRead(2000) && socket.readAll().startsWith("ok");
}

bool RecordLock::listen()
{
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = serverName(confPath_);
    // With the lock held, or nobody answering at that name, a server of that
    // name is a dead copy's leftover.
    QLocalServer::removeServer(name);
    if (!server_->listen(name))
        return false; // later starts wait, then give up without starting
    connect(server_.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
                if (!socket->readAll().contains('\n'))
                    return;
                if (raise)
                    raise();
                socket->write("ok\n");
                socket->flush();
                socket->disconnectFromServer();
            });
        }
    });
    return true;
}

} // namespace kivora
