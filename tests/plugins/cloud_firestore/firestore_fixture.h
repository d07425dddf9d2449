#pragma once

#include <gtest/gtest.h>

#include <QCborArray>
#include <QCborMap>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "platform/firestore/firestore.h"
#include "tests/support/cbor_equal.h"
#include "tests/support/privileged_store.h"
#include "tests/support/test_support.h"

namespace dorvane::test {

// The document database's own behaviour, apart from who may do what: the
// plugin on a fresh store file in a temporary folder through the privileged
// handle, which the access rules do not apply to (they have tests of their
// own), and the app's client on its messenger.
class FirestoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        qputenv("DORVANE_DATA_DIR", m_dir.path().toUtf8());
        m_store = std::make_unique<PrivilegedStore>();
    }
    void TearDown() override {
        m_store.reset();
        qunsetenv("DORVANE_DATA_DIR");
    }

    cloud::FirebaseFirestore& db() { return m_store->db(); }
    engine::BinaryMessenger* messenger() const { return m_store->messenger(); }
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
    std::unique_ptr<PrivilegedStore> m_store;
};

inline cloud::Timestamp ts(qint64 micros) {
    return cloud::Timestamp(micros);
}

}  // namespace dorvane::test
