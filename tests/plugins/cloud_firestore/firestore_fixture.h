#pragma once

#include <gtest/gtest.h>

#include <QCborArray>
#include <QCborMap>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "platform/firestore/firestore.h"
#include "tests/support/cbor_equal.h"
#include "tests/support/test_support.h"

namespace dorvane::test {

// A real engine with its plugins, the document database on a fresh store
// file in a temporary folder, and the app's client on the engine's messenger.
class FirestoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        qputenv("DORVANE_DATA_DIR", m_dir.path().toUtf8());
        m_engine = std::make_unique<TestEngine>();
        m_db = std::make_unique<cloud::FirebaseFirestore>(m_engine->messenger());
    }
    void TearDown() override {
        m_db.reset();
        m_engine.reset();
        qunsetenv("DORVANE_DATA_DIR");
    }

    cloud::FirebaseFirestore& db() { return *m_db; }
    engine::BinaryMessenger* messenger() const { return m_engine->messenger(); }
    QString dataDir() const { return m_dir.path(); }
    QString storeFile() const { return m_dir.path() + QStringLiteral("/cloud_firestore.sqlite"); }

    void set(const QString& path, const QCborMap& data) { await(db().doc(path).set(data)); }
    cloud::DocumentSnapshot read(const QString& path) { return await(db().doc(path).get()); }
    static QStringList ids(const cloud::QuerySnapshot& snapshot) {
        QStringList out;
        for (const auto& doc : snapshot.docs())
            out.append(doc.id());
        return out;
    }
    // The code of the CloudException `task` fails with; empty when it succeeds.
    template <typename T>
    static QString failureCode(QCoro::Task<T>&& task) {
        try {
            await(std::move(task));
        } catch (const cloud::CloudException& e) {
            return e.code();
        }
        return QString();
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TestEngine> m_engine;
    std::unique_ptr<cloud::FirebaseFirestore> m_db;
};

inline cloud::Timestamp ts(qint64 micros) {
    return cloud::Timestamp(micros);
}

}  // namespace dorvane::test
