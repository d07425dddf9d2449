/*
 * Drives the account, Firestore, file storage and preferences stores over a data folder that
 * starts out open to everyone, then checks that only the owner has access to what lies in it. The
 * order matters: the umask and the old folders come first, then the environment variable that
 * names the folder, and only then the engine that writes there. The walk over the tree comes last,
 * while the stores are still open.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QCborMap>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include "engine/app_support_dir.h"
#include "platform/auth/firebase_auth.h"
#include "platform/firestore/firestore.h"
#include "platform/preferences/preferences_store.h"
#include "platform/storage/firebase_storage.h"
#include "tests/support/test_support.h"

using namespace dorvane;

namespace {

mode_t modeOf(const QString& path) {
    struct stat info {};
    // Without this check a failed stat would pass unseen: info starts zeroed, and a mode of 0
    // satisfies the test for group and other bits.
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    // Drops the file type and keeps the nine permission bits, so a folder stored as 040755 reads
    // as 0755.
    return info.st_mode & 0777;
}

// Points DORVANE_DATA_DIR at a folder of the test's choosing while it lives.
class DataDirAt {
public:
    // The old value is read in the initialiser list, before the body overwrites the variable.
    explicit DataDirAt(const QString& path) : m_previous(qgetenv("DORVANE_DATA_DIR")) {
        qputenv("DORVANE_DATA_DIR", QFile::encodeName(path));
    }
    ~DataDirAt() { qputenv("DORVANE_DATA_DIR", m_previous); }

private:
    QByteArray m_previous;
};

// The usual desktop umask, restored afterwards: the modes must not depend on it.
class Umask {
public:
    // umask() returns the mask it replaces, so one call both sets and saves. The mask belongs to
    // the whole process.
    explicit Umask(mode_t mask) : m_previous(::umask(mask)) {}
    ~Umask() { ::umask(m_previous); }

private:
    mode_t m_previous;
};

}  // namespace

TEST(DataFolder, TheFolderAndAllThatTheStoresWriteInItAreTheOwnersAlone) {
    // Under 022 a folder asked for with 0777 comes out as 0755 and a file asked for with 0666 as
    // 0644, so a store that leaves its modes to the default is caught below.
    Umask umask(022);
    QTemporaryDir parent;
    const QString data = parent.filePath(QStringLiteral("Dorvane"));
    // Left readable by everyone by an earlier version, or made by hand.
    for (const QString& folder :
         {data, data + QStringLiteral("/outbox"), data + QStringLiteral("/storage")}) {
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    }
    DataDirAt dataDir(data);
    // This call has to come before the mode is read: the folder was 0755 until now, so 0700 shows
    // that an existing folder is tightened too.
    EXPECT_EQ(engine::appSupportDir(), data);
    EXPECT_EQ(modeOf(data), 0700u);

    test::TestEngine engine;
    test::DefaultMessengerScope defaultMessenger(engine.messenger());
    cloud::FirebaseAuth auth(engine.messenger());
    test::await(auth.initialize());
    test::await(auth.createUserWithEmailAndPassword(QStringLiteral("ayse@example.com"),
                                                    QStringLiteral("gizli-sifre-1")));
    test::await(auth.sendEmailVerification());
    // The account's organisation, as registration makes it, and a quote of it.
    const QString uid = auth.currentUser()->uid;
    const cloud::FirebaseFirestore db(engine.messenger());
    cloud::WriteBatch organization = db.batch();
    organization.set(db.doc(QStringLiteral("organizations/o1")),
                     QCborMap{{QStringLiteral("ownerId"), uid}});
    organization.set(db.doc(QStringLiteral("memberships/o1_") + uid),
                     QCborMap{{QStringLiteral("organizationId"), QStringLiteral("o1")},
                              {QStringLiteral("userId"), uid},
                              {QStringLiteral("role"), QStringLiteral("owner")},
                              {QStringLiteral("status"), QStringLiteral("active")}});
    test::await(organization.commit());
    test::await(db.collection(QStringLiteral("quotes"))
                    .doc(QStringLiteral("q1"))
                    .set(QCborMap{{QStringLiteral("organizationId"), QStringLiteral("o1")},
                                  {QStringLiteral("title"), QStringLiteral("Kombi bakımı")}}));
    cloud::Reference logo = cloud::FirebaseStorage(engine.messenger())
                                .ref(QStringLiteral("organizations/o1/logos/company-logo.png"));
    test::await(logo.putData(QByteArray(5000, 'x')).result());
    test::await(logo.getDownloadURL());
    platform::PreferencesStore* preferences = test::await(platform::PreferencesStore::instance());
    test::await(preferences->setString(QStringLiteral("themeMode"), QStringLiteral("dark")));

    // Looked at while every store is open, so that the files SQLite keeps
    // beside its databases are there too.
    QStringList names;
    // Hidden brings in dot files, which the iterator would otherwise skip. The data folder itself
    // is not among the entries; its mode was checked above.
    QDirIterator it(data, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = it.fileName();
        names << name;
        if (it.fileInfo().isDir()) {
            EXPECT_EQ(modeOf(path), 0700u) << path.toStdString();
        } else {
            // Files may differ in the owner's bits: 0600 and 0400 both pass, while 0640 leaves 040
            // and fails.
            EXPECT_EQ(modeOf(path) & 077, 0u) << path.toStdString();
        }
    }
    for (const char* expected : {"accounts.sqlite", "accounts.sqlite-wal", "accounts.sqlite-shm",
                                 "id_token.key", "cloud_firestore.sqlite",
                                 "cloud_firestore.sqlite-wal", "server.json", "preferences.json"}) {
        EXPECT_TRUE(names.contains(QString::fromLatin1(expected))) << expected;
    }
    EXPECT_FALSE(names.filter(QStringLiteral(".eml")).isEmpty());
    EXPECT_FALSE(names.filter(QStringLiteral(".meta")).isEmpty());
    // One object was uploaded, so one metadata file is expected, also after its download URL was
    // asked for.
    EXPECT_EQ(names.filter(QStringLiteral(".meta")).size(), 1);
}
