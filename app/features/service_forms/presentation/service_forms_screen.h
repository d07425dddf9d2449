#pragma once

#include <qcorotask.h>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTimeZone>
#include <QWidget>
#include <functional>

#include "app/core/design_system/provider_screen.h"
#include "app/core/domain/service_form.h"

class QPushButton;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace dorvane::platform {
class ProviderContainer;
class ProviderWatcher;
}  // namespace dorvane::platform

namespace dorvane::app {

class AppButton;
class AppPageHeader;
class AppSearchBar;

// One fact of a row: a small icon and its text.
class Meta : public QWidget {
    Q_OBJECT
public:
    Meta(const QString& icon, const QString& text, QWidget* parent = nullptr);
};

// One row of the service form list: the form's title, its customer and
// number, and its date, technician and received amount; a tap opens it.
class ServiceFormTile : public QWidget {
    Q_OBJECT
public:
    // The date is shown on the calendar of `timeZone`.
    ServiceFormTile(const ServiceForm& form, const QString& localeTag, const QTimeZone& timeZone,
                    std::function<void()> onTap, QWidget* parent = nullptr);

    const ServiceForm& form() const { return m_form; }

private:
    ServiceForm m_form;
};

// The service forms destination: the organisation's newest forms as they
// change in the cloud, narrowed by a search 250 ms after the last keystroke;
// a form opens its detail, and a new one opens the editor.
class ServiceFormsScreen : public ProviderScreen {
    Q_OBJECT
public:
    static constexpr int kSearchDebounceMs = 250;
    // Windows narrower than this show the new-form action as a floating
    // button instead of in the header.
    static constexpr int kHeaderActionMinWindowWidth = 640;

    explicit ServiceFormsScreen(QWidget* parent = nullptr);
    ~ServiceFormsScreen() override;

    QString text(const QString& tr, const QString& en) const;
    // Opens the form's detail; completes when it closes.
    QCoro::Task<void> openDetail(ServiceForm form);
    // Opens the editor for a new form; completes when it closes.
    QCoro::Task<void> openNew();

    // The query in force (trimmed, lower case), as of the last debounce.
    const QString& query() const { return m_query; }
    AppSearchBar* searchBar() const { return m_search; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

protected:
    // Shows the watched providers' current values; the first time (placed
    // under the app root, so that the texts follow its language) it makes
    // the screen's views.
    void build(platform::ProviderWatcher& watcher) override;
    void lookChanged() override;

private:
    void attached(platform::ProviderContainer& container);

    bool m_created = false;
    bool tr() const;
    void searchChanged(const QString& text);
    // Writes the current language's words into the views that stay.
    void showTexts();
    void placeNewFormAction();
    void showState(QWidget* state);
    QWidget* loadingState();
    QWidget* errorState();
    QWidget* listState(const QList<ServiceForm>& forms);
    QWidget* emptyState(bool filtered);

    QString m_query;
    std::function<void()> m_cancelDebounce;
    AppSearchBar* m_search = nullptr;
    AppPageHeader* m_header = nullptr;
    AppButton* m_headerAction = nullptr;
    QPushButton* m_fab = nullptr;
    QVBoxLayout* m_stateBox = nullptr;
    QPointer<QWidget> m_state;
    QPointer<QWidget> m_window;
};

}  // namespace dorvane::app
