/*
 * Drives the settings page of a running app for tests. A fresh AppWorld is built for each test,
 * open() signs a member in and starts at "/settings", and the helpers then find widgets by object
 * name, work them with mouse and key events and read back what they show. Lookups through waitFor
 * and waitUntil give the app time, while visible() looks once and may yield null. Stored data is
 * read from Firestore or the preferences file, the app's own view of it through the provider
 * container, so a test can tell the two apart.
 */
#include "tests/app/features/settings/settings_world.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "app/app.h"
#include "app/core/design_system/app_overlay.h"
#include "app/core/design_system/components/app_badge.h"
#include "app/core/design_system/components/app_form_field.h"
#include "app/core/design_system/snack_bar.h"
#include "app/core/services/providers.h"
#include "app/features/settings/presentation/settings_row.h"
#include "app/features/settings/presentation/settings_screen.h"
#include "platform/firestore/firestore.h"
#include "platform/preferences/preferences_store.h"
#include "plugins/url_launcher/url_opener.h"
#include "tests/support/firestore_faults.h"

namespace dorvane::test {

using namespace dorvane::app;

void SettingsTest::SetUp() {
    world = std::make_unique<AppWorld>();
    // Shown images read the storage and links reach the URL launcher
    // through the engine, as in the program.
    world->useAsDefaultMessenger();
}

// The faults are cleared through the world's own messenger, so that must come before the reset.
// The URL opener is set by a free function and not on the world; left alone, it would carry over
// into the next test.
void SettingsTest::TearDown() {
    plugins::setUrlOpener({});
    clearFirestoreFaults(world->signIn().engine().messenger());
    world.reset();
}

// A non-empty orgId counts as signed in, so a test that signs in by itself sets it first.
SettingsScreen* SettingsTest::open(std::vector<platform::Override> more) {
    if (orgId.isEmpty())
        orgId = world->signInMember();
    world->start(QStringLiteral("/settings"), std::move(more));
    SettingsScreen* page = world->waitFor<SettingsScreen>(QStringLiteral("SettingsScreen"));
    EXPECT_NE(page, nullptr);
    if (page) {
        // Looks the screen up again on each poll instead of using `page`, which may have been
        // replaced meanwhile. The checks here do not stop the test, so the result can still be
        // null.
        EXPECT_TRUE(waitUntil([&] { return screen() && screen()->organization().has_value(); }));
    }
    return screen();
}

SettingsScreen* SettingsTest::screen() const {
    return world->visible<SettingsScreen>(QStringLiteral("SettingsScreen"));
}

void SettingsTest::tap(const QString& objectName) {
    QWidget* target = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        target = world->visible(objectName);
        return target != nullptr;
    })) << objectName.toStdString();
    // Clicked with no event processed after it was found (unlike
    // clickShown): after a save the screen builds its rows anew, which
    // would delete the row before the click.
    for (QWidget* w = target->parentWidget(); w; w = w->parentWidget()) {
        if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
            scroll->ensureWidgetVisible(target);
            break;
        }
    }
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
}

QString SettingsTest::rowTitle(const QString& objectName) const {
    QWidget* row = world->visible(objectName);
    if (auto* settingsRow = qobject_cast<SettingsRow*>(row))
        return settingsRow->title();
    if (auto* tile = qobject_cast<SettingsListTile*>(row))
        return tile->title();
    return QString();
}

// Empty without a failure means no such row or no badge; a row that has a badge but no view for it
// fails the test.
QString SettingsTest::badge(const QString& objectName) const {
    auto* row = qobject_cast<SettingsRow*>(world->visible(objectName));
    if (!row || !row->badge())
        return QString();
    auto* view = row->findChild<AppBadge*>(QStringLiteral("settings-row-badge"));
    EXPECT_NE(view, nullptr);
    return view ? view->label() : QString();
}

AppOverlay* SettingsTest::overlay(const QString& objectName) {
    return world->waitFor<AppOverlay>(objectName);
}

// Also true at once for an overlay that never opened, so wait for it with overlay() first.
bool SettingsTest::overlayGone(const QString& objectName) {
    return waitUntil([&] { return world->visible<AppOverlay>(objectName) == nullptr; });
}

void SettingsTest::press(const QString& buttonName) {
    auto* button = world->waitFor<QPushButton>(buttonName);
    ASSERT_NE(button, nullptr) << buttonName.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

void SettingsTest::fill(const QString& key, const QString& text) {
    QWidget* input = world->waitFor(key);
    ASSERT_NE(input, nullptr) << key.toStdString();
    if (auto* line = qobject_cast<QLineEdit*>(input)) {
        line->setFocus();
        // del() removes the selection; with nothing selected it would take only the character
        // after the cursor.
        line->selectAll();
        line->del();
    } else if (auto* box = qobject_cast<QPlainTextEdit*>(input)) {
        box->setFocus();
        box->clear();
    }
    typeInto(input, text);
}

QString SettingsTest::fieldText(const QString& key) const {
    QWidget* input = world->visible(key);
    if (auto* line = qobject_cast<QLineEdit*>(input))
        return line->text();
    if (auto* box = qobject_cast<QPlainTextEdit*>(input))
        return box->toPlainText();
    return QString();
}

// The error is held by the form field, whose name is the input's key plus "-field": `email` is
// looked up as `email-field`.
QString SettingsTest::fieldError(const QString& key) const {
    auto* field = world->visible<AppFormField>(key + QStringLiteral("-field"));
    return field ? field->error() : QString();
}

QString SettingsTest::fieldSuffix(const QString& key) const {
    auto* field = world->visible<AppFormField>(key + QStringLiteral("-field"));
    auto* suffix = field ? field->findChild<QLabel*>(QStringLiteral("field-suffix")) : nullptr;
    return suffix ? suffix->text() : QString();
}

SnackBar* SettingsTest::snack() const {
    SnackBarMessenger* messenger = SnackBarMessenger::of(&world->app());
    return messenger ? messenger->current() : nullptr;
}

bool SettingsTest::snackShows(const QString& text) {
    return waitUntil([&] { return snack() && snack()->message() == text; });
}

void SettingsTest::clearSnacks() {
    if (SnackBarMessenger* messenger = SnackBarMessenger::of(&world->app()))
        messenger->clear();
}

QCborMap SettingsTest::organizationDocument() {
    const cloud::DocumentSnapshot snapshot =
        await(world->db().doc(QStringLiteral("organizations/") + orgId).get());
    return snapshot.data();
}

// The value is nested: the outer level is empty while the provider has none, the inner one when
// there is no organisation. Both give a default Organization.
Organization SettingsTest::organization() {
    const auto value = world->container().read(organizationProvider).valueOrNull();
    return value && *value ? **value : Organization();
}

// Returns once the write is done, which does not mean the app has taken it in; follow with
// organizationBecomes().
void SettingsTest::updateOrganization(const QCborMap& changes) {
    await(world->db().doc(QStringLiteral("organizations/") + orgId).update(changes));
}

bool SettingsTest::organizationBecomes(const std::function<bool(const Organization&)>& done) {
    return waitUntil([&] {
        const auto value = world->container().read(organizationProvider).valueOrNull();
        return value && *value && done(**value);
    });
}

// A missing file and unreadable JSON both give an empty object.
QJsonObject SettingsTest::storedPreferences() const {
    QFile file(QDir(world->dataDir()).filePath(platform::PreferencesStore::fileName()));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

void SettingsTest::showSection(const QString& rowName) {
    QWidget* row = world->waitFor(rowName);
    ASSERT_NE(row, nullptr) << rowName.toStdString();
    auto* scroll = world->visible<QScrollArea>(QStringLiteral("settings-scroll"));
    ASSERT_NE(scroll, nullptr);
    // The section's header sits above its first row.
    const int top = row->mapTo(scroll->widget(), QPoint(0, 0)).y();
    // The first section shows with the page's header above it.
    scroll->verticalScrollBar()->setValue(top < 400 ? 0 : top - 110);
    QCoreApplication::processEvents();
}

}  // namespace dorvane::test
