#include <gtest/gtest.h>

#include <QDirIterator>
#include <QTemporaryDir>
#include <optional>

#include "plugins/firebase_storage/object_store.h"
#include "tests/support/file_size_limit.h"

using namespace dorvane;
using plugins::storage::ObjectStore;

namespace {

TEST(ObjectStoreOnAFullDisk, AReplacementWhoseMetadataCannotBeStoredLeavesTheOldObjectWhole) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ObjectStore store(root.path(), QStringLiteral("bucket"));
    const QString path = QStringLiteral("organizations/org1/logos/company-logo.png");

    QByteArray oldLogo(100 * 1024, '\0');
    for (int i = 0; i < oldLogo.size(); ++i)
        oldLogo[i] = char((i * 131 + 7) % 251);
    const auto old =
        store.write({path, oldLogo, QStringLiteral("image/png"), QString(), {}}, {}).value;
    ASSERT_TRUE(old);

    // The disk fills up once the new content is written out: the content
    // still moves into place, its metadata no longer fits.
    std::optional<test::FileSizeLimit> full;
    ObjectStore::UploadHooks hooks;
    hooks.beginCommit = [&full] {
        full.emplace(0);
        return full->isSet();
    };
    // Whole chunks, so nothing of the content is left to write at the end.
    const QByteArray newLogo(3 * ObjectStore::kChunkSize, 'n');
    const auto replaced =
        store.write({path, newLogo, QStringLiteral("image/png"), QString(), {}}, hooks);
    full.reset();
    EXPECT_FALSE(replaced.value) << "a logo whose metadata was not stored passed for stored";

    // The old logo is still there, whole, at its old address.
    EXPECT_EQ(store.read(path, 1024 * 1024).value, std::optional<QByteArray>(oldLogo));
    const auto served = store.readWithToken(path, old->downloadToken);
    ASSERT_TRUE(served);
    EXPECT_EQ(served->second, oldLogo);
    // And nothing else was left beside it.
    QStringList files;
    QDirIterator it(root.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QFileInfo(it.next()).fileName();
    EXPECT_EQ(files.size(), 2) << files.join(QLatin1Char(' ')).toStdString();
}

}  // namespace
