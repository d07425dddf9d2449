/*
 * Sends launch calls through the channel and checks both the answer and what the opener was given.
 * Normally a small shell script takes the place of xdg-open: it writes its arguments to a file in
 * a temporary folder, which the tests read back, and its exit status decides the answer. One test
 * injects an opener instead, and one sends a raw malformed call. PATH and the opener belong to the
 * whole process, so the fixture restores them after each test.
 */
#include <gtest/gtest.h>

#include <QCborMap>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/channels/channel_client.h"
#include "platform/url_launcher/url_launcher.h"
#include "plugins/url_launcher/url_opener.h"
#include "tests/support/test_support.h"

using namespace dorvane;

namespace {

// Puts a stand-in xdg-open first on PATH that writes its arguments to a file
// and ends with the given status, so the plugin's own way of opening runs
// without reaching a real browser.
class UrlLauncherTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bin.isValid());
        m_path = qgetenv("PATH");
        qputenv("PATH", bin.path().toUtf8() + ":" + m_path);
    }
    void TearDown() override {
        qputenv("PATH", m_path);
        // An injected opener may hold references to a test's locals, so it must not outlive that
        // test.
        plugins::setUrlOpener({});
    }

    // Can be called again for a new exit status, as the file is truncated. The script writes one
    // line per argument, so an extra argument would show up as an extra entry in calls().
    void installXdgOpen(int exitStatus) {
        QFile script(bin.filePath("xdg-open"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        script.write(
            QStringLiteral(
                "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '%1'; done\nexit %2\n")
                .arg(bin.filePath("calls"))
                .arg(exitStatus)
                .toUtf8());
        // Linux refuses to execute a file that is still open for writing, so it is closed before
        // any launch.
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                              QFileDevice::ExeOwner);
    }

    QStringList calls() {
        QFile file(bin.filePath("calls"));
        // The script creates this file when it runs with an argument, so no file means nothing was
        // handed on.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
        // Removed after reading, so the next table row starts from an empty record.
        file.remove();
        return lines;
    }

    bool launch(const QString& address) {
        return test::await(platform::launchUrl(engine.messenger(), QUrl(address)));
    }

    test::TestEngine engine;
    QTemporaryDir bin;

private:
    QByteArray m_path;
};

struct LaunchCase {
    const char* address;
    int exitStatus;
    bool opened;
    const char* handedOn;  // what xdg-open got; nullptr when it must not run
};

}  // namespace

TEST_F(UrlLauncherTest, OpensWholeAddressesWithXdgOpenAndAnswersWhetherItDid) {
    // Escapes already in the address stay as they are, while a raw "ı" and a space become %C4%B1
    // and %20. In the third row the address is handed on, but exit status 4 turns the answer to
    // false.
    const LaunchCase cases[] = {
        {"https://dorvane.com/#/desktop-auth?id=a%2Fb%3Fc&provider=google.com", 0, true,
         "https://dorvane.com/#/desktop-auth?id=a%2Fb%3Fc&provider=google.com"},
        {"mailto:destek@dorvane.com?subject=Yardım talebi", 0, true,
         "mailto:destek@dorvane.com?subject=Yard%C4%B1m%20talebi"},
        {"https://dorvane.com", 4, false, "https://dorvane.com"},
        // Never handed on: it would read as an option or a file.
        {"--help", 0, false, nullptr},
        {"downloads/dorvane.tar.gz", 0, false, nullptr},
        {"", 0, false, nullptr},
    };
    for (const LaunchCase& c : cases) {
        SCOPED_TRACE(c.address);
        installXdgOpen(c.exitStatus);
        EXPECT_EQ(launch(QString::fromUtf8(c.address)), c.opened);
        EXPECT_EQ(calls(), c.handedOn ? QStringList{QString::fromUtf8(c.handedOn)} : QStringList{});
    }
}

TEST_F(UrlLauncherTest, AMissingXdgOpenMeansNotOpened) {
    // The usual folders are left out, so an xdg-open installed on the machine cannot be found
    // either.
    qputenv("PATH", bin.path().toUtf8());  // an empty folder only
    EXPECT_FALSE(launch(QStringLiteral("https://dorvane.com")));
}

TEST_F(UrlLauncherTest, AnInjectedOpenerReplacesXdgOpen) {
    // A script that would succeed is in place on purpose: had it been used, the launch would
    // answer true and calls() would not be empty.
    installXdgOpen(0);
    QList<QUrl> opened;
    plugins::setUrlOpener([&opened](const QUrl& url, plugins::UrlOpenerDone done) {
        opened.append(url);
        done(false);
    });
    EXPECT_FALSE(launch(QStringLiteral("https://dorvane.com/a b")));
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://dorvane.com/a%20b"))});
    EXPECT_TRUE(calls().isEmpty());
}

TEST_F(UrlLauncherTest, AMalformedCallIsAnErrorReply) {
    // Goes past launchUrl, which takes a QUrl and so cannot send a number as the address.
    try {
        test::await(
            platform::invokeMethod(engine.messenger(), QStringLiteral("dorvane/url_launcher"),
                                   QStringLiteral("launch"), QCborMap{{QStringLiteral("url"), 5}}));
        FAIL() << "a numeric address must be refused";
    } catch (const platform::PlatformException& e) {
        EXPECT_EQ(e.code(), QStringLiteral("invalid-argument"));
    }
}
