// The plugin's handling of requests as they arrive on its channel: malformed
// ones are refused with "invalid-argument" and write nothing, every request
// is judged by the access rules, and the test hook fails or delays the next
// matching operation.

#include <QElapsedTimer>
#include <QFile>

#include "engine/binary_messenger.h"
#include "engine/message_codec.h"
#include "platform/channels/channel_client.h"
#include "platform/cloud/field_value.h"
#include "plugins/cloud_firestore/cloud_firestore_plugin.h"
#include "plugins/cloud_firestore/fault_injector.h"
#include "plugins/cloud_session/cloud_session.h"
#include "tests/plugins/cloud_firestore/firestore_fixture.h"
#include "tests/support/cloud_error.h"
#include "tests/support/firestore_faults.h"
#include "tests/support/privileged_store.h"

using namespace dorvane;
namespace FieldValue = cloud::FieldValue;

namespace {

// Tests that need a hand-built or broken request send it straight to this channel, past the client
// classes.
const QString kChannel = QStringLiteral("dorvane/cloud_firestore");

// An undefined `data`, which is what a default QCborValue holds, leaves the key out altogether;
// that is how SetWithoutData gets a set with no data. An empty QCborMap is not undefined, so it
// goes in as an empty document. The two must stay apart, or rows that are wrong in their path
// alone would be wrong in their data as well.
QCborMap writeOf(const QCborValue& op, const QCborValue& path,
                 const QCborValue& data = QCborValue()) {
    QCborMap write{{"op", op}, {"path", path}};
    if (!data.isUndefined())
        write.insert(QStringLiteral("data"), data);
    return write;
}

QCborMap commitOf(const QCborArray& writes) {
    return QCborMap{{"database", "(default)"}, {"writes", writes}};
}

QCborMap queryOf(const QCborMap& query) {
    return QCborMap{{"database", "(default)"}, {"query", query}};
}

// Wraps the number 1 in `depth` maps from the inside out: nested(2) gives {"n": {"n": 1}}. The
// NestedTooDeep row puts nested(30) under "a", so the document is 31 maps deep counting its own
// outer map.
QCborValue nested(int depth) {
    QCborValue value = 1;
    for (int i = 0; i < depth; ++i)
        value = QCborMap{{"n", value}};
    return value;
}

struct BadRequest {
    const char* name;
    const char* method;
    // Held as a bare QCborValue and not as a map, since ArgumentsNotAMap sends a list.
    QCborValue arguments;
    const char* code = "invalid-argument";
};

// The length rows sit just past a limit counted in bytes, not characters: 1501 times 'a' is 1501
// bytes, while 751 times U+00E9 is only 751 characters but 1502 bytes in UTF-8. In
// UpdateFieldPathsOverlapFarApart, "a.b" contains "a.b.c", yet in plain text order "a.b-" falls
// between them because '-' sorts before '.', so comparing sorted neighbours as text would miss the
// clash. OneBadWriteSpoilsTheBatch puts a good write first, so applying writes as they are checked
// would leave quotes/good behind.
const BadRequest kBadRequests[] = {
    {"ArgumentsNotAMap", "get", QCborArray{"quotes/q1"}},
    {"PathNotText", "get", QCborMap{{"path", 12}}},
    {"EmptyPath", "get", QCborMap{{"path", ""}}},
    {"EmptySegment", "get", QCborMap{{"path", "quotes//q1/x"}}},
    {"TrailingSlash", "get", QCborMap{{"path", "quotes/q1/"}}},
    {"DotDotSegment", "get", QCborMap{{"path", "quotes/.."}}},
    {"DotSegment", "commit", commitOf({writeOf("set", "./q1", QCborMap())})},
    {"DocumentIdOverFifteenHundredBytes", "get",
     QCborMap{{"path", "quotes/" + QString(1501, QLatin1Char('a'))}}},
    {"DocumentIdOverFifteenHundredBytesInUtf8", "commit",
     commitOf({writeOf("set", "quotes/" + QString(751, QChar(0xe9)), QCborMap())})},
    {"ParentDocumentIdOverFifteenHundredBytes", "query",
     queryOf(QCborMap{{"path", "quotes/" + QString(1501, QLatin1Char('a')) + "/events"}})},
    {"CollectionPathAsDocument", "get", QCborMap{{"path", "quotes"}}},
    {"DocumentPathAsCollection", "query", queryOf(QCborMap{{"path", "quotes/q1"}})},
    {"UnknownDatabase", "get", QCborMap{{"database", "other"}, {"path", "quotes/q1"}}, "not-found"},
    {"WritesNotAList", "commit", QCborMap{{"writes", QCborMap()}}},
    {"UnknownWriteOperation", "commit", commitOf({writeOf("upsert", "quotes/q1", QCborMap())})},
    {"SetWithoutData", "commit", commitOf({writeOf("set", "quotes/q1")})},
    {"MergeNotABoolean", "commit",
     commitOf(
         {QCborMap{{"op", "set"}, {"path", "quotes/q1"}, {"data", QCborMap()}, {"merge", "yes"}}})},
    {"UnknownValueTag", "commit",
     commitOf({writeOf("set", "quotes/q1", QCborMap{{"a", QCborValue(QCborTag(4242), 1)}})})},
    {"StandardDateTimeTag", "commit",
     commitOf({writeOf(
         "set", "quotes/q1",
         QCborMap{{"a", QCborValue(QCborKnownTags::DateTimeString, "2025-01-01T00:00:00Z")}})})},
    {"BigNumberTag", "commit",
     commitOf({writeOf(
         "set", "quotes/q1",
         QCborMap{{"a", QCborValue(QCborKnownTags::PositiveBignum, QByteArray(16, 1))}})})},
    {"UndefinedValue", "commit",
     commitOf({writeOf("set", "quotes/q1", QCborMap{{"a", QCborValue()}})})},
    {"SimpleValue", "commit",
     commitOf({writeOf("set", "quotes/q1", QCborMap{{"a", QCborValue(QCborSimpleType(99))}})})},
    {"TimestampHoldingText", "commit",
     commitOf({writeOf("set", "quotes/q1",
                       QCborMap{{"a", QCborValue(QCborTag(engine::tags::kTimestamp), "now")}})})},
    {"IncrementOfText", "commit",
     commitOf({writeOf("update", "quotes/q1",
                       QCborMap{{"a", QCborValue(QCborTag(engine::tags::kIncrement), "1")}})})},
    {"DeleteFieldInAReplacingSet", "commit",
     commitOf({writeOf("set", "quotes/q1", QCborMap{{"a", FieldValue::deleteField()}})})},
    {"SentinelInsideAList", "commit",
     commitOf({writeOf("set", "quotes/q1",
                       QCborMap{{"a", QCborArray{FieldValue::serverTimestamp()}}})})},
    {"NonTextFieldName", "commit", commitOf({writeOf("set", "quotes/q1", QCborMap{{1, "one"}})})},
    {"NestedNonTextFieldName", "commit",
     commitOf({writeOf("set", "quotes/q1", QCborMap{{"m", QCborMap{{true, 1}}}})})},
    {"NestedTooDeep", "commit",
     commitOf({writeOf("set", "quotes/q1", QCborMap{{"a", nested(30)}})})},
    {"UpdateFieldPathWithEmptySegment", "commit",
     commitOf({writeOf("update", "quotes/q1", QCborMap{{"a..b", 1}})})},
    {"UpdateFieldPathsOverlap", "commit",
     commitOf({writeOf("update", "quotes/q1", QCborMap{{"a", 1}, {"a.b", 2}})})},
    {"UpdateFieldPathsOverlapFarApart", "commit",
     commitOf({writeOf("update", "quotes/q1",
                       QCborMap{{"a.b.c", 1}, {"a.bc", 2}, {"a.b-", 3}, {"z", 4}, {"a.b", 5}})})},
    {"OneBadWriteSpoilsTheBatch", "commit",
     commitOf({writeOf("set", "quotes/good", QCborMap{{"a", 1}}),
               writeOf("set", "quotes/bad", QCborMap{{"a", QCborValue()}})})},
    {"ReadsNotPairs", "commit",
     QCborMap{{"writes", QCborArray{}}, {"reads", QCborArray{QCborArray{"quotes/q1"}}}}},
    {"FilterNotAPair", "query",
     queryOf(QCborMap{{"path", "quotes"}, {"filters", QCborArray{QCborArray{"a"}}}})},
    {"FilterWithASentinel", "query",
     queryOf(QCborMap{{"path", "quotes"},
                      {"filters", QCborArray{QCborArray{"a", FieldValue::serverTimestamp()}}}})},
    {"OrderWithoutDirection", "query",
     queryOf(QCborMap{{"path", "quotes"}, {"orders", QCborArray{QCborArray{"a", "up"}}}})},
    {"EmptyOrderField", "query",
     queryOf(QCborMap{{"path", "quotes"}, {"orders", QCborArray{QCborArray{"", true}}}})},
    {"ZeroLimit", "query", queryOf(QCborMap{{"path", "quotes"}, {"limit", 0}})},
    {"NegativeLimit", "query", queryOf(QCborMap{{"path", "quotes"}, {"limit", -5}})},
    {"TextLimit", "query", queryOf(QCborMap{{"path", "quotes"}, {"limit", "50"}})},
    {"TransactionIdNotAnInteger", "get", QCborMap{{"path", "quotes/q1"}, {"transaction", "t1"}}},
    {"RollbackWithoutItsTransaction", "rollback", QCborMap{{"database", "(default)"}}},
    {"UnknownMethod", "drop", QCborMap{{"path", "quotes"}}, "not-implemented"},
};

class BadInput : public test::FirestoreTest, public ::testing::WithParamInterface<BadRequest> {};

TEST_P(BadInput, IsRefusedAndWritesNothing) {
    const BadRequest& c = GetParam();
    // The document the bad requests aim at exists before, unchanged after.
    set("quotes/q1", QCborMap{{"a", 1}});
    try {
        test::await(platform::invokeMethod(messenger(), kChannel, QString::fromLatin1(c.method),
                                           c.arguments));
        // Not FAIL(), which would return here: the check of the stored documents below still runs
        // and shows whether the accepted request wrote something.
        ADD_FAILURE() << "accepted";
    } catch (const platform::PlatformException& e) {
        EXPECT_EQ(e.code(), QString::fromLatin1(c.code)) << e.message().toStdString();
        EXPECT_FALSE(e.message().isEmpty());
    }
    // Lists the whole collection rather than reading q1 alone, so that a stray document such as
    // quotes/good or quotes/bad shows up too.
    const auto all = test::await(db().collection("quotes").get());
    ASSERT_EQ(ids(all), QStringList({"q1"}));
    EXPECT_TRUE(test::sameCbor(all.docs().at(0).data(), QCborMap{{"a", 1}}));
}

INSTANTIATE_TEST_SUITE_P(Requests, BadInput, ::testing::ValuesIn(kBadRequests),
                         [](const auto& info) { return std::string(info.param.name); });

using PluginRequests = test::FirestoreTest;

// Sends bytes past invokeMethod, which would encode a proper call, and expects an error reply to
// each rather than silence. The set and read at the end show that the plugin still serves ordinary
// requests afterwards.
TEST_F(PluginRequests, UndecodableMessagesGetAnErrorReplyAndTheStoreGoesOn) {
    // The lengths are given because the first message has a zero byte inside, where a plain C
    // string would end. The last message is empty.
    for (const QByteArray& bytes :
         {QByteArray("\xff\x00\x13", 3), QByteArray("\x82\x63get", 5), QByteArray()}) {
        // Stays without a value until the callback runs, so a missing reply is told apart from an
        // empty one.
        std::optional<QByteArray> reply;
        messenger()->send(kChannel, bytes, [&](const QByteArray& r) { reply = r; });
        ASSERT_TRUE(test::waitUntil([&] { return reply.has_value(); }));
        EXPECT_EQ(engine::MethodChannel::decodeResponse(*reply).kind,
                  engine::MethodResponse::Kind::Error);
    }
    set("quotes/q1", QCborMap{{"a", 1}});
    EXPECT_TRUE(read("quotes/q1").exists());
}

// Stores text full of quotes and SQL as a document id, a field name and a value, then uses the
// field and value in a filter and the field in an order. If one of them were pasted unescaped into
// a statement, the query could break, match both documents or damage the table.
TEST_F(PluginRequests, NamesThatLookLikeSqlAreOnlyNames) {
    const QString id = QStringLiteral("x'); DROP TABLE documents; --");
    const QString field = QStringLiteral("a\" OR 1=1 --");
    set(QStringLiteral("quotes/") + id, QCborMap{{field, "v'; DELETE FROM documents; --"}});
    set("quotes/plain", QCborMap{{field, "other"}});

    const auto found =
        test::await(db().collection("quotes").where(field, "v'; DELETE FROM documents; --").get());
    EXPECT_EQ(ids(found), QStringList({id}));
    // The order follows the field's values: "other" comes before the one starting with "v", so
    // plain leads.
    const auto ordered = test::await(db().collection("quotes").orderBy(field).get());
    EXPECT_EQ(ids(ordered), QStringList({"plain", id}));
    EXPECT_TRUE(read("quotes/plain").exists());
}

TEST_F(PluginRequests, TheTestHookFailsTheNextMatchingOperationOnce) {
    set("quotes/q1", QCborMap{{"a", 1}});
    struct HookCase {
        test::FirestoreFault fault;
        // A function rather than a task, because a task runs once and each case needs the
        // operation started twice.
        std::function<QCoro::Task<void>(cloud::FirebaseFirestore&)> operation;
    };
    // The paths show how a fault finds its operation: a collection path catches a write to a
    // document in it, a document path catches that document, and a fault with no path catches the
    // query on quotes.
    const HookCase cases[] = {
        {{.operation = "commit", .path = "quotes", .code = "unavailable"},
         [](cloud::FirebaseFirestore& db) {
             return db.doc("quotes/q2").set(QCborMap{{"b", 2}});
         }},
        {{.operation = "commit",
          .path = "quotes/q1",
          .code = "permission-denied",
          .message = "Denied."},
         [](cloud::FirebaseFirestore& db) {
             return db.doc("quotes/q1").update(QCborMap{{"a", 2}});
         }},
        {{.operation = "get", .path = "quotes/q1", .code = "not-found"},
         [](cloud::FirebaseFirestore& db) -> QCoro::Task<void> {
             co_await db.doc("quotes/q1").get();
         }},
        {{.operation = "query", .code = "deadline-exceeded"},
         [](cloud::FirebaseFirestore& db) -> QCoro::Task<void> {
             co_await db.collection("quotes").get();
         }},
    };
    for (const HookCase& c : cases) {
        test::injectFirestoreFault(messenger(), c.fault);
        EXPECT_EQ(failureCode(c.operation(db())), c.fault.code);
        EXPECT_EQ(failureCode(c.operation(db())), QString()) << "the fault was used up";
    }
    // The failed commits wrote nothing; the retried ones did.
    EXPECT_EQ(read("quotes/q1").get("a").toInteger(), 2);
    EXPECT_TRUE(read("quotes/q2").exists());

    // A fault aimed elsewhere leaves other operations alone.
    test::injectFirestoreFault(messenger(),
                               {.operation = "commit", .path = "customers", .code = "unavailable"});
    EXPECT_EQ(failureCode(db().doc("quotes/q3").set(QCborMap())), QString());
    // The customers fault is still waiting after the write to quotes/q3, so it has to be cleared
    // before a commit to customers can go through.
    test::clearFirestoreFaults(messenger());
    EXPECT_EQ(failureCode(db().doc("customers/c1").set(QCborMap())), QString());
}

TEST_F(PluginRequests, TheTestHookDelaysAnOperationWithoutHoldingUpOthers) {
    test::injectFirestoreFault(
        messenger(),
        {.operation = "commit", .path = "quotes/slow", .delay = std::chrono::milliseconds(400)});
    QElapsedTimer clock;
    clock.start();
    bool slowDone = false;
    // The coroutine reaches its captures through the lambda object, so the lambda has a name and
    // lives until the end of the test; called as a temporary, it would be gone when the write
    // resumes.
    const auto write = [&]() -> QCoro::Task<void> {
        const QCborMap data{{"a", 1}};
        co_await db().doc("quotes/slow").set(data);
        slowDone = true;
    };
    // A QCoro task runs at once up to its first suspension, so the slow write begins here although
    // nothing awaits it.
    QCoro::Task<void> slow = write();
    // Another write goes through meanwhile.
    set("quotes/fast", QCborMap{{"b", 1}});
    // If the delay blocked the store, the fast write would have waited its turn behind the slow
    // one, and slowDone would be true by now.
    EXPECT_FALSE(slowDone);
    EXPECT_FALSE(read("quotes/slow").exists());
    ASSERT_TRUE(test::waitUntil([&] { return slowDone; }));
    EXPECT_GE(clock.elapsed(), 400);
    EXPECT_TRUE(read("quotes/slow").exists());
}

// Calls injectFault by hand with the hook disarmed and expects the same code that the table above
// lists for a method that does not exist.
TEST_F(PluginRequests, TheTestHookIsAnUnknownMethodUntilATestArmsIt) {
    using plugins::firestore::FaultInjector;
    const QCborMap fault{{"operation", "commit"}, {"code", "unavailable"}};
    // As in the program, which never arms it.
    FaultInjector::setArmed(false);
    QString unarmed;
    try {
        test::await(
            platform::invokeMethod(messenger(), kChannel, QStringLiteral("injectFault"), fault));
    } catch (const platform::PlatformException& e) {
        unarmed = e.code();
    }
    // The setting belongs to the whole process, not to this fixture, so it is put back for the
    // tests that run later.
    FaultInjector::setArmed(true);
    EXPECT_EQ(unarmed, "not-implemented");
    // Nothing was injected: the next commit goes through.
    EXPECT_EQ(failureCode(db().doc("quotes/q1").set(QCborMap{{"a", 1}})), QString());
}

// A plugin of its own on a messenger without a sign-in plugin, where nobody
// can be signed in: every kind of request is judged by the access rules
// before the store, and a refusal stops it there.
TEST(AccessRulesOnEveryRequest, EveryRequestIsJudgedBeforeTheStore) {
    QTemporaryDir dir;
    const QString file = dir.path() + "/store.sqlite";
    engine::BinaryMessenger messenger;
    plugins::firestore::CloudFirestorePlugin plugin(&messenger, {.storePath = file});
    cloud::FirebaseFirestore db(&messenger);
    // Works on the same file without passing through the plugin above, so it can plant and check
    // documents while the requests of `db` are refused.
    test::PrivilegedStore privileged(file);
    privileged.put("quotes/q1", QCborMap{{"organizationId", "org1"}});

    const QString writeFailure = test::cloudErrorCode(db.doc("quotes/q2").set(QCborMap{{"a", 1}}));
    // quotes/q1 does exist, and the query after this read matches it, so the refusals come from
    // the rules and not from finding nothing.
    const QString readFailure = test::cloudErrorCode(db.doc("quotes/q1").get());
    const QString queryFailure =
        test::cloudErrorCode(db.collection("quotes").where("organizationId", "org1").get());
    auto batch = db.batch();
    batch.set(db.doc("quotes/q3"), QCborMap()).set(db.doc("admin/secret"), QCborMap{{"x", 1}});
    const QString batchFailure = test::cloudErrorCode(batch.commit());
    std::optional<QString> listenError;
    platform::Subscription subscription = db.collection("adminAuditLogs")
                                              .snapshots()
                                              .listen([](const cloud::QuerySnapshot&) {},
                                                      [&](std::exception_ptr e) {
                                                          try {
                                                              std::rethrow_exception(e);
                                                          } catch (const cloud::CloudException& c) {
                                                              listenError = c.code();
                                                          }
                                                      });
    // The refusal of a listener arrives later, through the callback, so it has to be waited for;
    // the ASSERT also keeps *listenError below from reading an empty optional.
    ASSERT_TRUE(test::waitUntil([&] { return listenError.has_value(); }));

    EXPECT_EQ(writeFailure, "permission-denied");
    EXPECT_EQ(readFailure, "permission-denied");
    EXPECT_EQ(queryFailure, "permission-denied");
    EXPECT_EQ(batchFailure, "permission-denied");
    EXPECT_EQ(*listenError, "permission-denied");
    // The refused writes wrote nothing.
    EXPECT_FALSE(privileged.exists("quotes/q2"));
    EXPECT_FALSE(privileged.exists("quotes/q3"));
    EXPECT_EQ(privileged.count("quotes"), 1);
}

// Reads `path` and notes how it ended: the error's code, or empty.
QCoro::Task<void> readNotingFailure(cloud::FirebaseFirestore& db, QString path,
                                    std::optional<QString>& failure) {
    // `path` is a copy because the coroutine may outlive the caller's string, while `db` and
    // `failure` are references and must live until the read ends. `failure` has no value until
    // then, which is how a test tells a read that is still waiting from one that succeeded.
    try {
        co_await db.doc(path).get();
        failure = QString();
    } catch (const cloud::CloudException& e) {
        failure = e.code();
    }
}

// The store opens on its thread while the caller is still being found (the
// sign-in plugin loading its own store), so that a program's first request
// waits for the slower of the two rather than for both in turn; the request
// itself still waits for the caller and is judged as them.
TEST(AccessRulesOnEveryRequest, TheStoreOpensWhileTheCallerIsStillBeingFound) {
    QTemporaryDir dir;
    const QString file = dir.path() + "/store.sqlite";
    engine::BinaryMessenger messenger;
    plugins::firestore::CloudFirestorePlugin plugin(&messenger, {.storePath = file});
    plugins::CloudSession* session = plugins::CloudSession::of(&messenger);
    bool asked = false;
    session->setResolver([&] { asked = true; });  // answered below, not before
    cloud::FirebaseFirestore db(&messenger);

    std::optional<QString> failure;
    // Started and kept, not awaited: it cannot end before publish() is called further down.
    // `failure` is declared first so that it outlives the task.
    auto read = readNotingFailure(db, QStringLiteral("quotes/q1"), failure);
    // Both must come true while nobody has answered the resolver; a plugin that opened the store
    // only once it knew the caller would not have created the file yet, and the wait would time
    // out.
    ASSERT_TRUE(
        test::waitUntil([&] { return asked && QFile::exists(file); }, std::chrono::seconds(5)));
    EXPECT_FALSE(failure.has_value());

    // No value means that nobody is signed in. The waiting read can now be judged, and as the
    // caller is nobody it is refused.
    session->publish(std::nullopt);
    ASSERT_TRUE(test::waitUntil([&] { return failure.has_value(); }));
    EXPECT_EQ(*failure, "permission-denied");
}

}  // namespace
