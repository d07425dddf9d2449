/*
 * Drives the storage plugin through a running engine, from upload, metadata and download address
 * to HTTP reads and deletion. Each test starts with its own data directory, engine and storage
 * client, signed in as u1 of org1. Client calls travel over the engine's messenger, while
 * downloads go straight to a loopback listener at the address getDownloadURL returned. Failures
 * are compared as error codes, with an empty string standing for success. Injected faults live
 * outside the fixture, so they are cleared before and after a test.
 */
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QUrl>
#include <memory>

#include "build_settings.h"
#include "platform/auth/firebase_auth.h"
#include "platform/channels/channel_client.h"
#include "platform/storage/firebase_storage.h"
#include "plugins/firebase_storage/storage_fault_hook.h"
#include "tests/support/loopback_load.h"
#include "tests/support/privileged_store.h"
#include "tests/support/storage_test_support.h"
#include "tests/support/test_accounts.h"
#include "tests/support/test_support.h"

using namespace dorvane;
namespace hooks = plugins::storage::test_hooks;

namespace {

const QString kBucket = QString::fromUtf8(build::kFirebaseStorageBucket);

// Gives the same bytes for the same size, so tests can rebuild the expected content instead of
// keeping it. The pattern starts 7, 138, 18 and repeats after 251 bytes; 65536 is no multiple of
// 251, so swapped or repeated 64 KiB blocks would show. A shorter result is a prefix of a longer
// one, which means two sizes differ in length alone.
QByteArray someBytes(int size) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 131 + 7) % 251);
    return bytes;
}

// The values here are matched literally by the metadata and HTTP header checks below, so a change
// has to be made in both places.
cloud::SettableMetadata pngMetadata() {
    return {QStringLiteral("image/png"),
            QStringLiteral("public,max-age=3600"),
            {{QStringLiteral("assetType"), QStringLiteral("company-logo")},
             {QStringLiteral("processedBy"), QStringLiteral("dorvane")}}};
}

// Turns the outcome of an action into one comparable string: the code of a cloud error, "other: "
// plus the text for another standard exception, or empty when nothing was thrown. The prefix keeps
// an unexpected exception from matching an expected code. The action must await its call itself,
// or a later failure would pass for success.
QString errorCode(const std::function<void()>& action) {
    try {
        action();
    } catch (const cloud::CloudException& e) {
        EXPECT_EQ(e.plugin(), QStringLiteral("firebase_storage"));
        return e.code();
    } catch (const std::exception& e) {
        return QStringLiteral("other: ") + QString::fromUtf8(e.what());
    }
    return QString();
}

// Every file below the storage root, so a test can tell that nothing was written.
QStringList storedFiles(const QString& dataDir) {
    QStringList files;
    // Hidden files are listed too, so a leftover whose name starts with a dot also counts as
    // written. A storage directory that was never created simply yields an empty list.
    QDirIterator it(dataDir + QStringLiteral("/storage"), QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

}  // namespace

// Signed in as a member of org1, whose objects it works on.
class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Faults are set through free functions rather than on the engine, so a new engine alone
        // would not drop one left by an earlier test.
        hooks::clearFaults();
        test::signInAsMember(m_engine->messenger(), QStringLiteral("u1"), {QStringLiteral("org1")});
    }
    void TearDown() override { hooks::clearFaults(); }

    // Waits for the upload to finish before asking for the address, since the address belongs to a
    // stored object. A failure in either step is thrown to the caller, which lets errorCode wrap
    // the whole helper.
    QString upload(const QString& path, const QByteArray& bytes) {
        cloud::Reference ref = storage().ref(path);
        test::await(ref.putData(bytes, pngMetadata()).result());
        return test::await(ref.getDownloadURL());
    }

    cloud::FirebaseStorage& storage() { return *m_storage; }
    // Signs out through a temporary auth client on the same messenger, so the engine under test is
    // the one that loses its user. The client is initialised before it is asked to sign out.
    void signOut() {
        cloud::FirebaseAuth auth(m_engine->messenger());
        test::await(auth.initialize());
        test::await(auth.signOut());
    }
    // Simulates a program restart on the same data directory. The client goes before the engine
    // whose messenger it was given, and the old engine is gone before the new one starts, so two
    // never overlap. Both resets do nothing on null, so a test may have torn them down already.
    // There is no new sign-in here: later calls rely on the earlier one outliving the engine.
    void restartEngine() {
        m_storage.reset();
        m_engine.reset();
        m_engine = std::make_unique<test::TestEngine>();
        m_storage = std::make_unique<cloud::FirebaseStorage>(m_engine->messenger());
    }

    // The order of these three members matters. They are built top down and destroyed bottom up,
    // so the directory exists before the engine starts and outlasts it, and the storage client can
    // use m_engine in its initialiser.
    test::ScopedDataDir m_dataDir;
    std::unique_ptr<test::TestEngine> m_engine = std::make_unique<test::TestEngine>();
    std::unique_ptr<cloud::FirebaseStorage> m_storage =
        std::make_unique<cloud::FirebaseStorage>(m_engine->messenger());
};

TEST_F(StorageTest, UploadReportsProgressAndKeepsTheMetadata) {
    // 307200 bytes make four full 64 KiB blocks and a rest of 45056, enough for several progress
    // steps between start and end.
    const QByteArray bytes = someBytes(300 * 1024);
    cloud::Reference ref =
        storage().ref(QStringLiteral("organizations/org1/logos/company-logo.png"));
    cloud::UploadTask task = ref.putData(bytes, pngMetadata());
    QList<cloud::TaskSnapshot> seen;
    // The subscription is kept in a named variable because the wait below asks it whether the
    // stream is still active.
    platform::Subscription sub =
        task.snapshotEvents().listen([&](const cloud::TaskSnapshot& s) { seen << s; });
    const cloud::TaskSnapshot last = test::await(task.result());
    // The result and the events arrive separately, so the result may be there before the listener
    // has seen the final snapshot. Waiting for either the success event or the end of the stream
    // keeps the checks on seen from running too early.
    ASSERT_TRUE(test::waitUntil([&]() {
        return !sub.isActive() ||
               (!seen.isEmpty() && seen.last().state == cloud::TaskState::Success);
    }));

    EXPECT_EQ(last.state, cloud::TaskState::Success);
    EXPECT_EQ(last.bytesTransferred, bytes.size());
    ASSERT_GE(seen.size(), 3);  // the start, some 64 KiB steps, the end
    // Progress may repeat a value but must not go backwards, and the total is known from the
    // second snapshot on. The size assertion above also guards seen.last() against an empty list.
    for (qsizetype i = 1; i < seen.size(); ++i) {
        EXPECT_GE(seen[i].bytesTransferred, seen[i - 1].bytesTransferred);
        EXPECT_EQ(seen[i].totalBytes, bytes.size());
    }
    EXPECT_EQ(seen.last().state, cloud::TaskState::Success);

    const cloud::FullMetadata meta = test::await(ref.getMetadata());
    EXPECT_EQ(meta.fullPath, QStringLiteral("organizations/org1/logos/company-logo.png"));
    EXPECT_EQ(meta.name, QStringLiteral("company-logo.png"));
    EXPECT_EQ(meta.bucket, kBucket);
    EXPECT_EQ(meta.size, bytes.size());
    EXPECT_EQ(meta.contentType, QStringLiteral("image/png"));
    EXPECT_EQ(meta.cacheControl, QStringLiteral("public,max-age=3600"));
    EXPECT_EQ(meta.customMetadata.value(QStringLiteral("assetType")),
              QStringLiteral("company-logo"));
    EXPECT_EQ(meta.customMetadata.value(QStringLiteral("processedBy")), QStringLiteral("dorvane"));
    ASSERT_TRUE(meta.timeCreated.has_value());
    EXPECT_EQ(last.metadata->fullPath, meta.fullPath);
}

TEST_F(StorageTest, DownloadAddressReadsTheObjectBackOverHttp) {
    // 70000 bytes are 4464 more than one 64 KiB block, so a reply cut off after the first block
    // would be noticed.
    const QByteArray bytes = someBytes(70000);
    const QString url = upload(QStringLiteral("organizations/org1/logos/signature-u1.png"), bytes);
    const QUrl parsed(url);
    EXPECT_EQ(parsed.scheme(), QStringLiteral("http"));
    EXPECT_EQ(parsed.host(), QStringLiteral("127.0.0.1"));

    const test::HttpResponse response = test::httpGet(url);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, bytes);
    EXPECT_EQ(response.headers.value("content-type"), "image/png");
    EXPECT_EQ(response.headers.value("cache-control"), "public,max-age=3600");

    // The token is what opens the object: without it, or with another, nothing.
    QUrl wrongToken(url);
    // setQuery replaces the whole query and leaves host, port and path as they were, so the token
    // is the one thing that can cause the refusal. The expected 404 is also what a deleted object
    // gives.
    wrongToken.setQuery(QStringLiteral("alt=media&token=") + QString(64, QLatin1Char('0')));
    QUrl noToken(url);
    noToken.setQuery(QStringLiteral("alt=media"));
    EXPECT_EQ(test::httpGet(wrongToken.toString()).status, 404);
    EXPECT_EQ(test::httpGet(noToken.toString()).status, 404);
}

TEST_F(StorageTest, ListenerRefusesWhatIsNotAPlainReadOfOneObject) {
    const QString url =
        upload(QStringLiteral("organizations/org1/logos/company-logo.png"), someBytes(100));
    const QUrl parsed(url);
    const quint16 port = quint16(parsed.port());
    // The request line is built by hand from the encoded parts, so that %2F inside the object name
    // stays encoded and reaches the listener as written.
    const QByteArray target = parsed.path(QUrl::FullyEncoded).toLatin1() + '?' +
                              parsed.query(QUrl::FullyEncoded).toLatin1();
    const QByteArray host = "Host: 127.0.0.1:" + QByteArray::number(port) + "\r\n";
    const QByteArray prefix = "/v0/b/" + kBucket.toLatin1() + "/o/";
    // Takes what follows the last equals sign: from alt=media&token=abc this gives abc. It depends
    // on the token being the last parameter and holding no equals sign itself.
    const QByteArray token = parsed.query(QUrl::FullyEncoded).toLatin1().split('=').last();

    struct Case {
        const char* name;
        QByteArray request;
        int status;
    };
    // The first entry is a valid request, and the others up to the garbage line depart from it in
    // one respect, so a wrong status points at one check. The garbage line has no Host either, yet
    // expects 400 and not 403: the form of a request is judged before its host. The huge head
    // carries a correct Host, so its length is what gets it refused.
    const Case cases[] = {
        {"the address itself", "GET " + target + " HTTP/1.1\r\n" + host + "\r\n", 200},
        {"a page pretending to be another host",
         "GET " + target + " HTTP/1.1\r\nHost: evil.example:80\r\n\r\n", 403},
        {"no host", "GET " + target + " HTTP/1.1\r\n\r\n", 403},
        {"a write", "POST " + target + " HTTP/1.1\r\n" + host + "\r\n", 405},
        {"a delete", "DELETE " + target + " HTTP/1.1\r\n" + host + "\r\n", 405},
        {"a climb out of the root",
         "GET " + prefix + "..%2F..%2Fserver.json?token=" + token + " HTTP/1.1\r\n" + host + "\r\n",
         404},
        {"raw slashes",
         "GET " + prefix + "organizations/org1/logos/company-logo.png?token=" + token +
             " HTTP/1.1\r\n" + host + "\r\n",
         404},
        {"another bucket",
         "GET /v0/b/other/o/" + target.mid(prefix.size()) + " HTTP/1.1\r\n" + host + "\r\n", 404},
        {"garbage", "HELLO\r\n\r\n", 400},
        {"a huge head", "GET / HTTP/1.1\r\n" + host + "X: " + QByteArray(20000, 'a') + "\r\n\r\n",
         400},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(test::rawHttpStatus(port, c.request), c.status) << c.name;
    }
}

TEST_F(StorageTest, AddressesStayValidAfterARestart) {
    const QByteArray bytes = someBytes(5000);
    const QString url = upload(QStringLiteral("organizations/org1/logos/company-logo.png"), bytes);
    restartEngine();
    // No call reaches the plugin first: the listener comes back on its own,
    // as soon as its thread has read the root.
    test::HttpResponse response;
    // A status of 0 counts as no answer yet, and the get is repeated until something replies. The
    // lambda stores each reply, so response holds the last one for the checks below.
    EXPECT_TRUE(test::waitUntil([&]() { return (response = test::httpGet(url)).status != 0; }));
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, bytes);
    // Comparing the full address shows that port and token both survived the restart; a new value
    // for either would break addresses saved earlier.
    EXPECT_EQ(test::await(storage()
                              .ref(QStringLiteral("organizations/org1/logos/company-logo.png"))
                              .getDownloadURL()),
              url);
}

TEST_F(StorageTest, TwoProcessesOnOneRootShareTheAddresses) {
    const QByteArray bytes = someBytes(5000);
    const QString url = upload(QStringLiteral("organizations/org1/b.png"), bytes);
    // A second instance on the same root, as a second window of the program.
    auto second = std::make_unique<test::TestEngine>();
    // The second instance makes no sign-in of its own, so it has to find the user and membership
    // in the shared directory.
    cloud::FirebaseStorage secondStorage(second->messenger());
    EXPECT_EQ(
        test::await(secondStorage.ref(QStringLiteral("organizations/org1/b.png")).getDownloadURL()),
        url);
    // With the first instance gone, only the second can answer the same address. The get below is
    // made once, without the retry of the restart test, so a gap in the handover would fail here.
    m_storage.reset();
    m_engine.reset();  // the first one goes away
    const test::HttpResponse response = test::httpGet(url);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, bytes);
}

TEST_F(StorageTest, APortTakenByAnotherProgramIsReplaced) {
    const QString oldUrl = upload(QStringLiteral("organizations/org1/b.png"), someBytes(10));
    const quint16 oldPort = quint16(QUrl(oldUrl).port());
    // The engine has to let go of the port first, or the squatter could not bind it. The squatter
    // stays in scope to the end, so the port is still taken when the engine returns.
    m_storage.reset();
    m_engine.reset();
    QTcpServer squatter;
    ASSERT_TRUE(squatter.listen(QHostAddress::LocalHost, oldPort));

    restartEngine();
    const QString newUrl =
        test::await(storage().ref(QStringLiteral("organizations/org1/b.png")).getDownloadURL());
    // The old address is lost in this case, but the object is not: asking again must give a
    // working address on another port.
    EXPECT_NE(QUrl(newUrl).port(), oldPort);
    EXPECT_EQ(test::httpGet(newUrl).body, someBytes(10));
}

TEST_F(StorageTest, ANewUploadReplacesTheObjectAndItsAddress) {
    const QString path = QStringLiteral("organizations/org1/logos/company-logo.png");
    const QString first = upload(path, someBytes(1000));
    // The first 1000 bytes equal those of the earlier upload, so the later body and size checks
    // tell old from new by length. A new address per upload means a holder of the old one gets 404
    // rather than changed content.
    const QString second = upload(path, someBytes(2000));
    EXPECT_NE(first, second);
    EXPECT_EQ(test::httpGet(first).status, 404);
    EXPECT_EQ(test::httpGet(second).body, someBytes(2000));
    EXPECT_EQ(test::await(storage().ref(path).getMetadata()).size, 2000);
}

TEST_F(StorageTest, PathsOutsideThePlainObjectFormAreRefusedBeforeAnyFileWork) {
    // Covers an empty path, parent and dot steps, absolute and drive paths, an empty segment,
    // backslashes, a trailing slash and a control character. Several lie outside org1's folder,
    // yet the expected code is invalid-argument and not permission-denied, so the form must be
    // checked before membership.
    const QString paths[] = {
        QString(),
        QStringLiteral("../escape.png"),
        QStringLiteral("organizations/../../escape.png"),
        QStringLiteral("organizations/./x.png"),
        QStringLiteral("/etc/passwd"),
        QStringLiteral("C:/Windows/x.png"),
        QStringLiteral("organizations//x.png"),
        QStringLiteral("organizations\\..\\x.png"),
        QStringLiteral("organizations/x.png/"),
        QStringLiteral("a/b\nc.png"),
    };
    for (const QString& path : paths) {
        // Making the reference stands outside errorCode, so it must not throw for a bad path; the
        // refusal has to come from the calls made on it.
        cloud::Reference ref = storage().ref(path);
        EXPECT_EQ(errorCode([&]() { test::await(ref.putData(someBytes(10)).result()); }),
                  QStringLiteral("invalid-argument"))
            << path.toStdString();
        EXPECT_EQ(errorCode([&]() { test::await(ref.getDownloadURL()); }),
                  QStringLiteral("invalid-argument"))
            << path.toStdString();
        EXPECT_EQ(errorCode([&]() { test::await(ref.remove()); }),
                  QStringLiteral("invalid-argument"))
            << path.toStdString();
    }
    EXPECT_TRUE(storedFiles(m_dataDir.path()).isEmpty())
        << storedFiles(m_dataDir.path()).join(' ').toStdString();
}

TEST_F(StorageTest, AddressesResolveOnlyToObjectsOfThisRoot) {
    const QString url =
        upload(QStringLiteral("organizations/org1/logos/signature-owner.png"), someBytes(10));
    const QUrl parsed(url);
    const QString port = QString::number(parsed.port());
    EXPECT_EQ(test::await(storage().refFromURL(url)).fullPath(),
              QStringLiteral("organizations/org1/logos/signature-owner.png"));
    // Spaces around an address are ignored, as can happen with pasted text.
    EXPECT_EQ(test::await(storage().refFromURL(QStringLiteral("  ") + url + QStringLiteral(" ")))
                  .fullPath(),
              QStringLiteral("organizations/org1/logos/signature-owner.png"));
    // An address handed out before the listener had to move is still one of ours.
    QUrl moved(url);
    // Picks port 1, or 2 if the real port happens to be 1, so the moved address differs from the
    // current one in any case.
    moved.setPort(parsed.port() == 1 ? 2 : 1);
    EXPECT_EQ(test::await(storage().refFromURL(moved.toString())).fullPath(),
              QStringLiteral("organizations/org1/logos/signature-owner.png"));

    // Percent-encoding turns the slashes into %2F, giving organizations%2Forg1%2F and so on, which
    // makes the object name a single path segment.
    const QString objectPart = QStringLiteral("/o/") +
                               QString::fromLatin1(QUrl::toPercentEncoding(
                                   QStringLiteral("organizations/org1/logos/signature-owner.png")));
    // A correct front part: the entries built on it can only be refused for their object part.
    const QString here =
        QStringLiteral("http://127.0.0.1:") + port + QStringLiteral("/v0/b/") + kBucket;
    // A different port is accepted above, but an address with no port is refused here. The entry
    // with plain slashes names an existing object and fails for its encoding alone.
    const QString foreign[] = {
        QStringLiteral("https://firebasestorage.example.com/v0/b/") + kBucket + objectPart,
        QStringLiteral("http://evil.example:") + port + QStringLiteral("/v0/b/") + kBucket +
            objectPart,
        QStringLiteral("http://127.0.0.1/v0/b/") + kBucket + objectPart,
        QStringLiteral("http://127.0.0.1:") + port + QStringLiteral("/v0/b/another-bucket") +
            objectPart,
        here + QStringLiteral("/o/..%2F..%2Fserver.json"),
        here + QStringLiteral("/o/%2E%2E"),
        here + QStringLiteral("/o/%2Fetc%2Fpasswd"),
        here + QStringLiteral("/o/organizations/org1/logos/signature-owner.png"),
        QStringLiteral("http://user@127.0.0.1:") + port + QStringLiteral("/v0/b/") + kBucket +
            objectPart,
        QStringLiteral("file:///etc/passwd"),
        QStringLiteral("data:image/png;base64,AAAA"),
        QStringLiteral("not an address"),
    };
    for (const QString& address : foreign) {
        EXPECT_EQ(errorCode([&]() { test::await(storage().refFromURL(address)); }),
                  QStringLiteral("invalid-argument"))
            << address.toStdString();
    }
}

TEST_F(StorageTest, ObjectsAreReadByTheStorageItselfWithinASizeLimit) {
    const QByteArray bytes = someBytes(70000);
    upload(QStringLiteral("organizations/org1/b.png"), bytes);
    cloud::Reference ref = storage().ref(QStringLiteral("organizations/org1/b.png"));
    // The limit is inclusive: an object of 70000 bytes passes at 70000 and fails at 69999 with an
    // error, not with shortened data.
    EXPECT_EQ(test::await(ref.getData(70000)), bytes);
    EXPECT_EQ(errorCode([&]() { test::await(ref.getData(69999)); }),
              QStringLiteral("out-of-range"));
    EXPECT_EQ(errorCode([&]() {
                  test::await(storage().ref(QStringLiteral("organizations/org1/c.png")).getData());
              }),
              QStringLiteral("not-found"));
    // Zero does not mean "no limit"; it is refused as an argument.
    EXPECT_EQ(errorCode([&]() { test::await(ref.getData(0)); }),
              QStringLiteral("invalid-argument"));
}

TEST_F(StorageTest, WorkThatThrowsIsAnsweredWithAnErrorAndTheStorageCarriesOn) {
    const QString path = QStringLiteral("organizations/org1/b.png");
    const QString url = upload(path, someBytes(10));
    cloud::Reference ref = storage().ref(path);
    // The names must match those the plugin uses for its operations, because injectThrow picks its
    // target by them. A name that matched nothing would let the call succeed and return an empty
    // code.
    const struct {
        const char* operation;
        std::function<void()> call;
    } cases[] = {
        {"getMetadata", [&] { test::await(ref.getMetadata()); }},
        {"getData", [&] { test::await(ref.getData()); }},
        {"getDownloadURL", [&] { test::await(ref.getDownloadURL()); }},
        {"delete", [&] { test::await(ref.remove()); }},
        {"refFromURL", [&] { test::await(storage().refFromURL(url)); }},
        {"putData", [&] { test::await(ref.putData(someBytes(20)).result()); }},
    };
    for (const auto& c : cases) {
        hooks::injectThrow(QString::fromLatin1(c.operation));
        EXPECT_EQ(errorCode(c.call), QStringLiteral("unknown")) << c.operation;
    }
    // Nothing was changed, and the workers still serve.
    EXPECT_EQ(test::await(ref.getData()), someBytes(10));
    // The same address shows that neither the failed delete nor the failed upload took effect,
    // since a completed upload would have replaced it.
    EXPECT_EQ(test::await(ref.getDownloadURL()), url);
}

TEST_F(StorageTest, IdleConnectionsDoNotKeepTheListenerFromOtherPrograms) {
    const QString url = upload(QStringLiteral("organizations/org1/b.png"), someBytes(3000));
    const QUrl parsed(url);
    const quint16 port = quint16(parsed.port());
    const QByteArray target = parsed.path(QUrl::FullyEncoded).toLatin1() + '?' +
                              parsed.query(QUrl::FullyEncoded).toLatin1();
    test::IdleConnections idle(port, 200);
    // Without the 200 open connections the request count below would prove nothing, so the test
    // stops here if some are lacking. The object idle holds them until the end of the test.
    ASSERT_EQ(idle.established(), 200);
    EXPECT_GE(test::answeredRequests(port, target, 200, 200), 198);
}

TEST_F(StorageTest, DeleteRemovesTheObjectAndReportsAMissingOne) {
    const QString url = upload(QStringLiteral("organizations/org1/b.png"), someBytes(10));
    cloud::Reference ref = test::await(storage().refFromURL(url));
    // Deletion ends the address along with the object, and a second delete reports not-found
    // instead of quietly succeeding.
    test::await(ref.remove());
    EXPECT_EQ(test::httpGet(url).status, 404);
    EXPECT_EQ(errorCode([&]() { test::await(ref.getMetadata()); }), QStringLiteral("not-found"));
    EXPECT_EQ(errorCode([&]() { test::await(ref.remove()); }), QStringLiteral("not-found"));
    EXPECT_EQ(errorCode([&]() { test::await(ref.getDownloadURL()); }), QStringLiteral("not-found"));
}

TEST_F(StorageTest, CancellingAWaitingUploadStopsItAndStoresNothing) {
    // Both the code and the message are left empty, so this fault only delays the upload by 1000
    // ms, leaving time to cancel it.
    hooks::injectFault({QStringLiteral("putData"), std::chrono::milliseconds(1000), {}, {}});
    cloud::Reference ref = storage().ref(QStringLiteral("organizations/org1/b.png"));
    cloud::UploadTask task = ref.putData(someBytes(1000));
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(test::await(task.cancel()));
    // The clock starts just after the upload, so a cancel that sat out the delay would read close
    // to 1000. The bound of 800 separates the two cases with room for a slow machine.
    EXPECT_LT(clock.elapsed(), 800);  // answered at once, not after the wait
    EXPECT_EQ(errorCode([&]() { test::await(task.result()); }), QStringLiteral("cancelled"));
    EXPECT_EQ(task.snapshot().state, cloud::TaskState::Canceled);
    // Past the injected wait the upload still does not happen.
    test::waitUntil([&]() { return clock.elapsed() > 1100; });
    EXPECT_EQ(errorCode([&]() { test::await(ref.getMetadata()); }), QStringLiteral("not-found"));
}

TEST_F(StorageTest, CancellingAFinishedUploadAnswersFalse) {
    cloud::UploadTask task =
        storage().ref(QStringLiteral("organizations/org1/b.png")).putData(someBytes(1000));
    test::await(task.result());
    // The result was awaited first, so the upload is surely finished: cancel reports that it came
    // too late and the object stays.
    EXPECT_FALSE(test::await(task.cancel()));
    EXPECT_EQ(
        test::await(storage().ref(QStringLiteral("organizations/org1/b.png")).getMetadata()).size,
        1000);
}

TEST_F(StorageTest, InjectedFaultsFailTheNextMatchingOperationOnce) {
    // The address fault is queued first but the upload runs first. It must wait for its own
    // operation, untouched by the two putData calls in between.
    hooks::injectFault({QStringLiteral("getDownloadURL"),
                        {},
                        QStringLiteral("unavailable"),
                        QStringLiteral("offline")});
    hooks::injectFault(
        {QStringLiteral("putData"), {}, QStringLiteral("permission-denied"), QStringLiteral("no")});
    cloud::Reference ref = storage().ref(QStringLiteral("organizations/org1/b.png"));
    EXPECT_EQ(errorCode([&]() { test::await(ref.putData(someBytes(10)).result()); }),
              QStringLiteral("permission-denied"));
    // The same call now succeeds because its fault was used up by the failure before it.
    test::await(ref.putData(someBytes(10)).result());
    EXPECT_EQ(errorCode([&]() { test::await(ref.getDownloadURL()); }),
              QStringLiteral("unavailable"));
    EXPECT_FALSE(test::await(ref.getDownloadURL()).isEmpty());
}

TEST_F(StorageTest, MalformedRequestsGetAnErrorReply) {
    // Calls the channel directly, because the typed client cannot produce arguments such as a
    // number in place of the map. Errors arrive here as PlatformException; an empty result means
    // the call was accepted.
    auto replyCode = [&](const QString& method, const QCborValue& arguments) {
        try {
            test::await(platform::invokeMethod(m_engine->messenger(),
                                               QStringLiteral("dorvane/firebase_storage"), method,
                                               arguments));
        } catch (const platform::PlatformException& e) {
            return e.code();
        }
        return QString();
    };
    struct Case {
        const char* name;
        QString method;
        QCborValue arguments;
        QString code;
    };
    const Case cases[] = {
        {"no map", QStringLiteral("getDownloadURL"), QCborValue(5),
         QStringLiteral("invalid-argument")},
        {"no path", QStringLiteral("getMetadata"), QCborMap{}, QStringLiteral("invalid-argument")},
        {"path not text", QStringLiteral("delete"), QCborMap{{QStringLiteral("path"), 12}},
         QStringLiteral("invalid-argument")},
        {"no task id", QStringLiteral("cancelTask"), QCborMap{},
         QStringLiteral("invalid-argument")},
        {"unknown method", QStringLiteral("listAll"), QCborMap{},
         QStringLiteral("not-implemented")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(replyCode(c.method, c.arguments), c.code) << c.name;

    // Metadata is served back as header lines: a line break in it is refused.
    cloud::SettableMetadata injected{QStringLiteral("image/png\r\nX-Evil: 1"), QString(), {}};
    EXPECT_EQ(errorCode([&]() {
                  test::await(storage()
                                  .ref(QStringLiteral("organizations/org1/b.png"))
                                  .putData(someBytes(10), injected)
                                  .result());
              }),
              QStringLiteral("invalid-argument"));
    // Refusal has to come before any write, so not even a partial file may remain.
    EXPECT_TRUE(storedFiles(m_dataDir.path()).isEmpty());
}

// Stored objects belong to organisations: only the active members of
// organisation X use organizations/X/...; nothing else is open to anybody.
TEST_F(StorageTest, AnOrganisationsObjectsAreForItsActiveMembersAlone) {
    const QString ours = QStringLiteral("organizations/org1/logos/company-logo.png");
    // The address is taken while u1 is signed in. It is read at the end under another user, as its
    // token opens the object without a sign-in.
    const QString url = upload(ours, someBytes(100));
    const QStringList filesBefore = storedFiles(m_dataDir.path());
    test::PrivilegedStore privileged;
    signOut();

    struct Call {
        const char* name;
        std::function<void(const QString& path)> call;
    };
    const Call calls[] = {
        {"getData", [&](const QString& p) { test::await(storage().ref(p).getData()); }},
        {"getMetadata", [&](const QString& p) { test::await(storage().ref(p).getMetadata()); }},
        {"getDownloadURL",
         [&](const QString& p) { test::await(storage().ref(p).getDownloadURL()); }},
        {"delete", [&](const QString& p) { test::await(storage().ref(p).remove()); }},
        {"putData",
         [&](const QString& p) { test::await(storage().ref(p).putData(someBytes(7)).result()); }},
    };
    // Runs the five operations against one path and expects the same code from each. Some paths
    // passed in name nothing stored, and they must still give permission-denied rather than
    // not-found, so a refusal does not reveal what exists.
    auto expectRefused = [&](const QString& who, const QString& path) {
        for (const Call& c : calls) {
            EXPECT_EQ(errorCode([&] { c.call(path); }), QStringLiteral("permission-denied"))
                << who.toStdString() << ", " << c.name << " of " << path.toStdString();
        }
    };

    expectRefused(QStringLiteral("signed out"), ours);
    // A member of another organisation only.
    test::signInAsMember(m_engine->messenger(), QStringLiteral("u2"), {QStringLiteral("org2")});
    expectRefused(QStringLiteral("another organisation's member"), ours);
    const QString theirs = QStringLiteral("organizations/org2/logos/company-logo.png");
    // An empty code means the upload went through. This shows that u2 is a working member of org2,
    // so the refusals around it come from the path and not from a failed sign-in.
    EXPECT_EQ(errorCode([&] { upload(theirs, someBytes(30)); }), QString());
    // Outside an organisation's folder, for a member too.
    for (const QString& path : {QStringLiteral("public/logo.png"), QStringLiteral("org2/x.png"),
                                QStringLiteral("organizations/org2")}) {
        expectRefused(QStringLiteral("a member, outside the folder"), path);
    }
    // A membership that ended opens nothing any more.
    privileged.setMembership(QStringLiteral("org2"), QStringLiteral("u2"),
                             QStringLiteral("removed"));
    // u2 is still signed in and the object still exists; the membership record alone has changed,
    // so it must be consulted anew and not remembered from the sign-in.
    expectRefused(QStringLiteral("a former member"), theirs);

    // None of it touched org1's object, which its address still serves.
    EXPECT_EQ(test::httpGet(url).body, someBytes(100));
    // No organisation is passed this time: u1's membership of org1 from SetUp must still be
    // enough.
    test::signInAsMember(m_engine->messenger(), QStringLiteral("u1"), {});
    EXPECT_EQ(test::await(storage().ref(ours).getData()), someBytes(100));
    const QStringList filesAfter = storedFiles(m_dataDir.path());
    // Checks that the earlier files are still there, not that the lists are equal, because the
    // permitted upload to org2 added files of its own.
    for (const QString& file : filesBefore)
        EXPECT_TRUE(filesAfter.contains(file)) << file.toStdString();
}
