#pragma once

// The settings page over the whole app (the shared AppWorld) for a signed-in
// owner of "Acar Tesisat", with what its tests use: the rows, the dialogs
// and sheets, the snack bars, the organisation document and the preferences
// file.

#include <gtest/gtest.h>

#include <QCborMap>
#include <QJsonObject>
#include <QString>
#include <memory>
#include <vector>

#include "app/core/domain/organization.h"
#include "tests/support/app_world.h"

class QPushButton;

namespace dorvane::app {
class AppOverlay;
class SettingsScreen;
class SnackBar;
}  // namespace dorvane::app

namespace dorvane::test {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Signs the member in (unless signed in already) and starts at
    // "/settings"; waits until the organisation is shown.
    app::SettingsScreen* open(std::vector<platform::Override> more = {});
    app::SettingsScreen* screen() const;

    // The visible widget of that name, scrolled into view, clicked.
    void tap(const QString& objectName);
    // The title of a row or tile by its name.
    QString rowTitle(const QString& objectName) const;
    // A row's badge text, empty when it has none.
    QString badge(const QString& objectName) const;

    // The open overlay of that name (a dialog or sheet), waited for.
    app::AppOverlay* overlay(const QString& objectName);
    bool overlayGone(const QString& objectName);
    void press(const QString& buttonName);
    // Types into a form field (by its key), replacing what it held.
    void fill(const QString& key, const QString& text);
    QString fieldText(const QString& key) const;
    QString fieldError(const QString& key) const;
    // The unit shown after a field, empty for none.
    QString fieldSuffix(const QString& key) const;

    // The snack bar shown now, waited for when `text` is given.
    app::SnackBar* snack() const;
    bool snackShows(const QString& text);
    // Dismisses snack bars between steps.
    void clearSnacks();

    // The organisation as stored, and as the app has it now.
    QCborMap organizationDocument();
    app::Organization organization();
    // Writes organisation fields as another device would.
    void updateOrganization(const QCborMap& changes);
    // Waits until the app's organisation satisfies `done`.
    bool organizationBecomes(const std::function<bool(const app::Organization&)>& done);

    QJsonObject storedPreferences() const;

    // Scrolls the page so that the section holding `rowName` is in view.
    void showSection(const QString& rowName);

    std::unique_ptr<AppWorld> world;
    QString orgId;
};

}  // namespace dorvane::test
