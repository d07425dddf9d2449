#pragma once

#include <QString>
#include <exception>

namespace dorvane::plugins::firestore {

// A failure of one request, with the database's status code ("invalid-argument",
// "not-found", "aborted", "unavailable", ...) and the message the caller sees.
// Thrown inside the plugin and turned into the channel's error reply.
class FirestoreError : public std::exception {
public:
    FirestoreError(QString code, QString message)
        : m_code(std::move(code)), m_message(std::move(message)), m_what(m_message.toStdString()) {}

    const QString& code() const { return m_code; }
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_what.c_str(); }

    static FirestoreError invalidArgument(const QString& message) {
        return FirestoreError(QStringLiteral("invalid-argument"), message);
    }

    // SQLite answered busy or locked: another connection holds the file for a
    // moment, so the same step may well succeed when tried again.
    bool isBusy() const { return m_busy; }
    static FirestoreError busy() {
        FirestoreError error(QStringLiteral("unavailable"),
                             QStringLiteral("The local database is busy; try again."));
        error.m_busy = true;
        return error;
    }

    // The disk was full or failed a read or write: it can be fine again a
    // moment later (space freed, the device back), so this is no verdict on
    // the file itself.
    bool isDiskFailure() const { return m_diskFailure; }
    static FirestoreError diskFailure(const QString& why) {
        FirestoreError error(
            QStringLiteral("unavailable"),
            QStringLiteral("The local database could not be read or written: %1").arg(why));
        error.m_diskFailure = true;
        return error;
    }

    // The store's file, or one that SQLite keeps beside it, could not be
    // made or opened: a full disk or a folder that may not be written for
    // now, which the next request may find otherwise.
    bool isOpenFailure() const { return m_openFailure; }
    static FirestoreError openFailure(FirestoreError error) {
        error.m_openFailure = true;
        return error;
    }

private:
    bool m_busy = false;
    bool m_diskFailure = false;
    bool m_openFailure = false;
    QString m_code;
    QString m_message;
    std::string m_what;
};

}  // namespace dorvane::plugins::firestore
