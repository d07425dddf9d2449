#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <thread>

#include "plugins/firebase_auth/secrets.h"

using namespace dorvane;

// The first start of two copies of the program at the same moment, many
// times over: each must end with a key, the same one, and the one in the
// file, which is what the next start reads.
TEST(SignInKeyFile, CopiesStartingAtOnceEndWithTheOneKey) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int failed = 0;
    int differing = 0;
    for (int i = 0; i < 300; ++i) {
        const QString path = dir.path() + QStringLiteral("/id_token%1.key").arg(i);
        std::atomic<int> ready{0};
        QByteArray keys[2];
        std::atomic<bool> threw{false};
        auto start = [&](int copy) {
            ++ready;
            while (ready.load() < 2)
                std::this_thread::yield();
            try {
                keys[copy] = plugins::auth::readOrCreateKeyFile(path, 32);
            } catch (const std::runtime_error&) {
                threw = true;
            }
        };
        std::thread first(start, 0);
        std::thread second(start, 1);
        first.join();
        second.join();
        QFile file(path);
        const QByteArray stored = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        if (threw)
            ++failed;
        else if (keys[0] != keys[1] || stored != keys[0] || stored.size() != 32)
            ++differing;
    }
    EXPECT_EQ(failed, 0) << "starts that could not make or read the key";
    EXPECT_EQ(differing, 0) << "starts that ended with another key than the file's";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 300) << "files left beside the keys";
}
