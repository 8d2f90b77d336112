// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace kivora {

// One program per record. Two copies on the same conf.ini would each write
// their own memory over the other's file, so the first start takes a lock
// beside the record and listens for later starts; a later start on the same
// record asks the running one to come to the front and ends. A lock file
// that names no holder is replaced; where none can be made, the listening
// server alone keeps a second copy out.
class RecordLock : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        Owner,     // this copy holds the record
        Elsewhere, // another copy holds it and was asked to come forward
        Unlocked,  // the lock file cannot be made here; go on, guarded by the local server alone
        Silent,    // a live copy holds it but does not answer: do not start
    };

    explicit RecordLock(const QString &confPath, QObject *parent = nullptr);
    ~RecordLock() override;

    Outcome acquire();
    // Why the lock could not be taken (Unlocked, Silent), in one line.
    QString problem() const { return problem_; }
    // Later starts on the record are told this copy runs.
    bool listening() const { return server_ && server_->isListening(); }

    // Called in the owner when a later start asks for the window.
    std::function<void()> raise;

    // The name of the owner's local server: the same for every path that
    // leads to the same record.
    static QString serverName(const QString &confPath);

private:
    bool askOwner();
    bool listen();
    Outcome runUnlocked();

    QString confPath_;
    QLockFile lock_;
    std::unique_ptr<QLocalServer> server_;
    QString problem_;
};

} // namespace kivora
