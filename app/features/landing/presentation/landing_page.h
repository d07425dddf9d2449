#pragma once

#include <qcorotask.h>
#include <QBoxLayout>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/core/services/analytics_service.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace dorvane::app {

class DownloadCard;
class DownloadGrid;

using RouteAction = std::function<void(const QString& route)>;
using SectionAction = std::function<void(const QString& sectionId)>;
using AddressAction = std::function<void(const QString& address)>;

// The page's header: the brand, the section links (a menu below 1440),
// sign-in and the call to sign up.
class LandingHeader : public QWidget {
    Q_OBJECT
public:
    LandingHeader(RouteAction onRoute, SectionAction onSection, QWidget* parent = nullptr);

    // The width of the screen the page is shown on decides links or menu.
    void setScreenWidth(int width);
    bool showsSectionLinks() const;
    QToolButton* sectionsMenuButton() const { return m_menuButton; }
    QLabel* logo() const { return m_logo; }
    // Whether "Giriş yap" and the sign-up button stand on a line below the
    // brand (a narrow screen) rather than at the end of its line.
    bool actionsOnOwnLine() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeActions();

    QBoxLayout* m_lines;
    QWidget* m_bar;
    QWidget* m_actions;
    QWidget* m_links;
    QToolButton* m_menuButton;
    QLabel* m_logo;
};

// The hero: the pitch beside (from 920 wide) or above the product preview.
class Hero : public QWidget {
    Q_OBJECT
public:
    explicit Hero(RouteAction onRoute, QWidget* parent = nullptr);
    void setScreenWidth(int width);
    bool isSideBySide() const;
    QWidget* preview() const { return m_preview; }
    QWidget* textColumn() const { return m_text; }

private:
    QBoxLayout* m_row;
    QWidget* m_text;
    QWidget* m_preview;
};

// A framed picture of the workspace made of fixed sample content.
class ProductPreview : public QWidget {
    Q_OBJECT
public:
    explicit ProductPreview(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class TrustBar : public QWidget {
    Q_OBJECT
public:
    explicit TrustBar(QWidget* parent = nullptr);
};

// The frame of the three content sections: eyebrow, title, lead and cards,
// on a light or a dark background.
class Section : public QWidget {
    Q_OBJECT
public:
    Section(const QString& eyebrow, const QString& title, const QString& lead, QWidget* content,
            bool dark, QWidget* parent = nullptr);
    bool isDark() const { return m_dark; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_dark;
};

class DownloadsSection : public QWidget {
    Q_OBJECT
public:
    DownloadsSection(AddressAction onExternal, std::function<void()> onWeb,
                     QWidget* parent = nullptr);
    DownloadGrid* grid() const { return m_grid; }
    DownloadCard* card(const QString& title) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DownloadGrid* m_grid;
};

class FeatureSection : public Section {
    Q_OBJECT
public:
    explicit FeatureSection(QWidget* parent = nullptr);
};

class WorkflowSection : public Section {
    Q_OBJECT
public:
    explicit WorkflowSection(QWidget* parent = nullptr);
};

class SecuritySection : public Section {
    Q_OBJECT
public:
    explicit SecuritySection(QWidget* parent = nullptr);
};

class ClosingCta : public QWidget {
    Q_OBJECT
public:
    explicit ClosingCta(RouteAction onRoute, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_banner;
};

class LandingFooter : public QWidget {
    Q_OBJECT
public:
    // `onLink`: opens a page of the product web site or a new e-mail; its
    // result does not matter.
    explicit LandingFooter(AddressAction onLink, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The product's public front page, in Turkish whatever the language: one
// long page that leads to sign-up and sign-in and offers the downloads.
// It reads no business data; its only effects are navigation, opened links
// and two analytics events. Every text on it can be selected.
class LandingPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kScrollMs = 650;
    static constexpr double kScrollAlignment = 0.04;
    static constexpr std::chrono::milliseconds kSnackBarDuration{4000};

    explicit LandingPage(QWidget* parent = nullptr);

    // Reports an event without waiting; skipped without a provider graph,
    // and a failed report is dropped.
    void track(const QString& name, std::optional<AnalyticsParameters> parameters = std::nullopt);
    // Goes to `route` (replacing the location) through the router above the
    // page; "/register" first reports "sign_up_started".
    void open(const QString& route);
    // Opens a download's address in the system's browser; when that is not
    // reported done, tells so in a snack bar while the page is shown.
    QCoro::Task<void> launchExternal(QString address);
    // Scrolls the section into view, its top at 4 % of the viewport; any
    // other id than the four scrolls to the features.
    QCoro::Task<void> navigateTo(QString sectionId);

    QWidget* section(const QString& sectionId) const;
    QScrollArea* scrollArea() const { return m_scroll; }
    LandingHeader* header() const { return m_header; }
    Hero* hero() const { return m_hero; }
    DownloadsSection* downloads() const { return m_downloads; }
    bool viewReported() const { return m_viewReported; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void openLink(const QString& address);
    void loadLogo();

    QScrollArea* m_scroll;
    LandingHeader* m_header;
    Hero* m_hero;
    DownloadsSection* m_downloads;
    QMap<QString, QPointer<QWidget>> m_sections;
    bool m_viewReported = false;
};

}  // namespace dorvane::app
