#pragma once

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QString>
#include <QTest>

#include "app/core/design_system/components/app_form_field.h"
#include "app/core/design_system/components/app_record_row.h"
#include "app/core/design_system/components/app_search_bar.h"
#include "app/core/design_system/list_screen_frame.h"
#include "tests/support/app_world.h"

namespace dorvane::test {

// The object names of a section of records: its list screen, each record's
// row, the list's section header and empty state, the add and edit dialog
// and a record's page.
struct RecordScreenNames {
    QString list;
    QString row;
    QString section;
    QString empty;
    QString dialog;
    QString detail;
};

// A section of records in the app over the real store, for a signed-in,
// verified member: its searchable list of rows, its form dialog and a
// record's page, driven as a user would.
template <typename ListScreen, typename Dialog, typename DetailScreen>
class RecordScreensTest : public ::testing::Test {
protected:
    explicit RecordScreensTest(RecordScreenNames names) : m_names(std::move(names)) {}

    void SetUp() override { world.signInMember(); }

    ListScreen* list() { return world.waitFor<ListScreen>(m_names.list); }

    QList<app::AppRecordRow*> rows() { return world.allVisible<app::AppRecordRow>(m_names.row); }
    QStringList rowNames() {
        QStringList shown;
        for (auto* row : rows())
            shown << row->content().name;
        return shown;
    }
    bool rowsAre(const QStringList& names) {
        return waitUntil([&] { return rowNames() == names; });
    }
    QString sectionSubtitle() {
        return world.labelIn(m_names.section, QStringLiteral("section-subtitle"));
    }
    QString emptyTitle() { return world.labelIn(m_names.empty, QStringLiteral("empty-title")); }
    void search(const QString& text) {
        QLineEdit* field = list()->frame()->searchBar()->field();
        field->clear();
        typeInto(field, text);
    }

    Dialog* dialog() { return world.waitFor<Dialog>(m_names.dialog); }
    app::AppFormField* field(Dialog* d, const QString& key) {
        return d->template findChild<app::AppFormField*>(key + QStringLiteral("-field"));
    }
    void type(Dialog* d, const QString& key, const QString& text) {
        app::AppFormField* f = field(d, key);
        if (f->lineEdit()) {
            f->lineEdit()->clear();
            typeInto(f->lineEdit(), text);
        } else {
            f->textEdit()->setPlainText(text);
        }
    }
    void pressSave(Dialog* d) { QTest::mouseClick(d->saveButton(), Qt::LeftButton); }
    bool closed(QPointer<Dialog> d) {
        return waitUntil([&] { return d.isNull() || !d->isVisible(); });
    }

    // Taps the row of `name` once it is shown; the record's page, or
    // nullptr when no such row comes.
    DetailScreen* openDetail(const QString& name) {
        if (!waitUntil([&] { return rowNames().contains(name); }))
            return nullptr;
        for (auto* row : rows()) {
            if (row->content().name == name)
                QTest::mouseClick(row, Qt::LeftButton);
        }
        return world.waitFor<DetailScreen>(m_names.detail);
    }

    AppWorld world;

private:
    RecordScreenNames m_names;
};

}  // namespace dorvane::test
