/*
 * Builds the landing page in fixed colours of its own: a scroll area holds the header, hero, trust
 * bar, downloads, three card sections, closing banner and footer, one under the other. The parts
 * report taps through callbacks made in the LandingPage constructor, which change the route,
 * scroll to a section or open an address. LandingPage::resizeEvent passes the page's width to the
 * header and the hero, which choose their arrangement by it. Reading the logo, scrolling and
 * opening addresses run as coroutines, written so that the page may go away while they wait.
 */
#include "app/features/landing/presentation/landing_page.h"

#include <QDebug>
#include <QEasingCurve>
#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "app/core/config/app_assets.h"
#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/brand_mark.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/design_system/snack_bar.h"
#include "app/core/design_system/wrap_layout.h"
#include "app/core/services/providers.h"
#include "app/core/theme/app_page_transitions.h"
#include "app/core/theme/app_theme.h"
#include "app/features/landing/domain/landing_layout.h"
#include "app/features/landing/presentation/landing_widgets.h"
#include "build_settings.h"
#include "platform/async/background.h"
#include "platform/async/completer.h"
#include "platform/channels/channel_client.h"
#include "platform/router/router.h"
#include "platform/state/provider_scope.h"
#include "platform/url_launcher/url_launcher.h"

namespace dorvane::app {

using namespace landing_colors;

namespace {

const QString kProductName = QStringLiteral("Dorvane");
const QString kLaunchFailed = QStringLiteral("İndirme bağlantısı açılamadı.");

QString site() {
    return QString::fromUtf8(build::kSiteUrl);
}

// The widget always gets a QVBoxLayout, which is what vbox() relies on. Without a parent the
// caller must place the result in a parent widget later, as Section does with its inner column.
QWidget* column(QWidget* parent, int spacing, QMargins margins = {}) {
    auto* widget = new QWidget(parent);
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(margins);
    layout->setSpacing(spacing);
    return widget;
}

// The cast is unchecked: pass widgets made by column() only. A widget with another kind of layout,
// or none, would give a wrong or null pointer.
QVBoxLayout* vbox(QWidget* widget) {
    return static_cast<QVBoxLayout*>(widget->layout());
}

// The page's buttons, in its own colours whatever the app's theme.
QString pageStyleSheet() {
    // The rules are chosen by a "landing" property whose values are the same words the callers
    // pass to landingButton, so a new kind needs a rule here. The disabled rule stands after the
    // hover rules on purpose: both weigh the same, and then the later one wins, so a disabled
    // button under the mouse keeps its grey.
    return QStringLiteral(
        "QPushButton[landing] { border-radius: 12px; min-height: 46px; min-width: 0px;"
        " padding: 0px 20px; font-size: 14px; font-weight: 700; }"
        "QPushButton[landing=\"filled\"] { background: #0B7A5C; color: #FFFFFF; border: none; }"
        "QPushButton[landing=\"filled\"]:hover { background: #096A50; }"
        "QPushButton[landing=\"outlined\"] { background: transparent; color: #0B7A5C;"
        " border: 1px solid #B9D3C8; }"
        "QPushButton[landing=\"outlined\"]:hover { background: #E8F3EE; }"
        "QPushButton[landing=\"text\"] { background: transparent; color: #10231D; border: none;"
        " min-height: 40px; padding: 0px 12px; font-weight: 600; }"
        "QPushButton[landing=\"text\"]:hover { background: #E8F3EE; }"
        "QPushButton[landing=\"footer\"] { background: transparent; color: #A7C4B9; border: none;"
        " min-height: 32px; padding: 0px 6px; font-weight: 500; }"
        "QPushButton[landing=\"footer\"]:hover { color: #F0FDF8; }"
        "QPushButton[landing=\"tonal\"] { background: #E3F1EB; color: #0B5C46; border: none; }"
        "QPushButton[landing=\"tonal\"]:hover { background: #D3E9DF; }"
        "QPushButton[landing]:disabled { background: #E6ECEA; color: #8A9C96; border: none; }"
        "QToolButton#landing-sections-menu { background: #E3F1EB; border-radius: 12px;"
        " padding: 8px; }"
        "QToolButton#landing-sections-menu::menu-indicator { image: none; width: 0px; }"
        "QMenu { background: #FFFFFF; color: #10231D; border: 1px solid #DCE8E2; }"
        "QMenu::item:selected { background: #E8F3EE; }");
}

QLabel* eyebrow(const QString& text, const QColor& color, QWidget* parent) {
    QLabel* label = landingText(text, 12, 800, color, parent, Qt::AlignHCenter | Qt::AlignVCenter);
    // The font is copied, changed and set again, so the size and weight given to landingText stay
    // and the spacing alone is added: 2 pixels after each letter.
    QFont font = label->font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, 2.0);
    label->setFont(font);
    return label;
}

// Reads the logo on a worker, scales it and rounds its corners; the header
// shows the drawn mark meanwhile.
QCoro::Task<void> loadLogoInto(QPointer<QLabel> logo, QString path, qreal ratio) {
    // Named before the await: g++ 12 destroys a capturing lambda made inside
    // a co_await expression twice.
    auto read = [path, ratio] {
        // This part runs on the worker, so it uses QImage and no QPixmap, which belongs to the GUI
        // thread. A file that is missing or unreadable gives a null image, returned as it is for
        // the check after the await.
        QImage file(path);
        if (file.isNull())
            return file;
        // Scaled to device pixels: at a ratio of 2 the logo becomes 84 x 84 for a 42 x 42 label,
        // so it stays sharp. The ratio set on the result afterwards tells Qt that it still
        // measures 42 logical pixels.
        QImage scaled =
            file.scaled(QSize(42, 42) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(ratio);
        return scaled;
    };
    const QImage image = co_await platform::runInBackground(std::move(read));
    // The label may have been deleted during the await, which the QPointer shows as null. When the
    // image could not be read, the drawn mark simply stays.
    if (!logo || image.isNull())
        co_return;
    QPixmap rounded(QSize(42, 42) * ratio);
    rounded.setDevicePixelRatio(ratio);
    // A new pixmap has undefined contents, and the clip below keeps the image out of the corners.
    // Without this fill the corners would show whatever was in memory.
    rounded.fill(Qt::transparent);
    QPainter painter(&rounded);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, 42, 42), 12, 12);
    painter.setClipPath(clip);
    painter.drawImage(QRectF(0, 0, 42, 42), image);
    // Ended by hand because the painter would otherwise still be active on the pixmap while the
    // label takes its copy.
    painter.end();
    logo->setPixmap(rounded);
    // Set on this path alone, so the property tells the read image apart from the drawn mark.
    logo->setProperty("loaded", true);
}

// Opens an address whose outcome does not matter (the footer's links).
QCoro::Task<void> openIgnoringOutcome(QUrl url) {
    try {
        (void)co_await platform::launchUrl(platform::defaultMessenger(), std::move(url));
    } catch (...) {
        // Not opened: nothing to tell.
    }
}

}  // namespace

// --- LandingHeader -------------------------------------------------------------

LandingHeader::LandingHeader(RouteAction onRoute, SectionAction onSection, QWidget* parent)
    : QWidget(parent) {
    // Builds both forms of the section navigation, the row of links and the menu button, and keeps
    // them side by side in the bar. setScreenWidth() shows one of them at a time, so a change of
    // width rebuilds nothing.
    setObjectName(QStringLiteral("LandingHeader"));
    auto* content = new QWidget;
    // One line while it holds everything; on a narrow screen the two
    // actions move to a line of their own, whole, rather than being squeezed.
    m_lines = new QBoxLayout(QBoxLayout::LeftToRight, content);
    m_lines->setContentsMargins(24, 14, 24, 14);
    m_lines->setSpacing(12);
    m_bar = new QWidget(content);
    auto* row = new QHBoxLayout(m_bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);

    m_logo = new QLabel(m_bar);
    m_logo->setObjectName(QStringLiteral("landing-logo"));
    m_logo->setFixedSize(42, 42);
    // Until the image is read: the mark drawn.
    QPixmap mark(QSize(42, 42) * devicePixelRatioF());
    // With the ratio set before painting, the painter works in logical units: the mark is drawn
    // into 42 x 42 whatever the pixel size of the pixmap.
    mark.setDevicePixelRatio(devicePixelRatioF());
    mark.fill(Qt::transparent);
    {
        QPainter painter(&mark);
        paintBrandMark(painter, QRectF(0, 0, 42, 42));
    }
    m_logo->setPixmap(mark);
    row->addWidget(m_logo);
    QLabel* brand = landingText(kProductName, 22, 800, kInk, m_bar);
    brand->setWordWrap(false);
    brand->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row->addWidget(brand);
    row->addStretch(1);

    // One table feeds both the links and the menu, so the two cannot drift apart in order or
    // target. The ids must match the keys of LandingPage's m_sections and the list in
    // normalizedSectionId; an id missing from that list would scroll to "features".
    const struct {
        const char* id;
        const char* link;
        const char* menu;
    } sections[] = {{"features", "Özellikler", "Özellikler"},
                    {"workflow", "Nasıl çalışır?", "Nasıl çalışır?"},
                    {"security", "Güvenlik", "Güvenlik"},
                    {"downloads", "İndir", "Uygulamaları indir"}};
    m_links = new QWidget(m_bar);
    auto* links = new QHBoxLayout(m_links);
    links->setContentsMargins(0, 0, 0, 0);
    links->setSpacing(4);
    m_menuButton = new QToolButton(m_bar);
    m_menuButton->setObjectName(QStringLiteral("landing-sections-menu"));
    m_menuButton->setToolTip(QStringLiteral("Sayfa bölümleri"));
    m_menuButton->setAccessibleName(QStringLiteral("Sayfa bölümleri"));
    m_menuButton->setIcon(AppIcons::icon(QStringLiteral("menu"), kBrand, 22));
    m_menuButton->setIconSize(QSize(22, 22));
    m_menuButton->setPopupMode(QToolButton::InstantPopup);
    m_menuButton->setCursor(Qt::PointingHandCursor);
    auto* menu = new QMenu(m_menuButton);
    menu->setObjectName(QStringLiteral("landing-sections"));
    for (const auto& s : sections) {
        // The id is captured by value in both handlers, as they run long after this loop has
        // ended. Ids are plain ASCII, while the visible texts hold Turkish letters and so are read
        // as UTF-8.
        const QString id = QString::fromLatin1(s.id);
        auto* link = landingButton(
            QString::fromUtf8(s.link), QStringLiteral("text"), [onSection, id] { onSection(id); },
            QString(), m_links);
        link->setObjectName(QStringLiteral("landing-link-") + id);
        links->addWidget(link);
        QAction* entry = menu->addAction(QString::fromUtf8(s.menu));
        entry->setObjectName(QStringLiteral("landing-menu-") + id);
        connect(entry, &QAction::triggered, this,
                [onSection, id] { runAction([&] { onSection(id); }); });
    }
    m_menuButton->setMenu(menu);
    row->addWidget(m_links);
    row->addWidget(m_menuButton);
    // Stretch 1 lets the bar take the spare width of the line. Together with the stretch inside
    // the bar this keeps the brand at the left and pushes the navigation and the actions to the
    // right.
    m_lines->addWidget(m_bar, 1);

    // Each button at its whole width; on a screen too narrow even for both
    // side by side, the second goes below the first.
    m_actions = new QWidget(content);
    m_actions->setObjectName(QStringLiteral("landing-header-actions"));
    auto* actions = new WrapLayout(m_actions, 12, 8, Qt::AlignRight | Qt::AlignVCenter);
    auto* signIn = landingButton(
        QStringLiteral("Giriş yap"), QStringLiteral("text"),
        [onRoute] { onRoute(QStringLiteral("/login")); }, QString(), m_actions);
    signIn->setObjectName(QStringLiteral("landing-sign-in"));
    actions->addWidget(signIn);
    auto* signUp = landingButton(
        QStringLiteral("Ücretsiz teklif oluştur"), QStringLiteral("filled"),
        [onRoute] { onRoute(QStringLiteral("/register")); }, QString(), m_actions);
    signUp->setObjectName(QStringLiteral("landing-header-cta"));
    actions->addWidget(signUp);
    m_lines->addWidget(m_actions);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(centered(content, 1400, this));
    // Starts in the narrow form, with the menu button, until the page reports a real width. It has
    // to be the last step, since placeActions() measures the bar and the actions and reads the
    // content widget around them.
    setScreenWidth(0);
}

// `width` is the page's width, not the header's own. At 1440 the links show, at 1439 the menu
// button. The actions are placed again afterwards because the links and the button differ in
// width, which changes what fits on one line.
void LandingHeader::setScreenWidth(int width) {
    const bool links = LandingLayout::headerShowsSectionLinks(width);
    m_links->setVisible(links);
    m_menuButton->setVisible(!links);
    placeActions();
}

bool LandingHeader::actionsOnOwnLine() const {
    return m_lines->direction() == QBoxLayout::TopToBottom;
}

void LandingHeader::placeActions() {
    // Judged by the header's own width and what the two parts would like,
    // not by the line they stand on now, so that moving them settles at once.
    const QMargins margins = m_lines->contentsMargins();
    // Example: a bar that would like 600 and actions that would like 300 need 24 + 600 + 12 + 300
    // + 24 = 960. With 960 of room they share the line, with 959 the actions go below.
    const int oneLine = margins.left() + m_bar->sizeHint().width() + m_lines->spacing() +
                        m_actions->sizeHint().width() + margins.right();
    // The content widget may have a maximum width, and on a wide screen that is the real room, not
    // the header's width.
    const int room = qMin(width(), m_bar->parentWidget()->maximumWidth());
    m_lines->setDirection(room >= oneLine ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

QSize LandingHeader::minimumSizeHint() const {
    // The actions can always take a line of their own: the header asks for
    // no more than the wider of its two lines, and no layout is held wider
    // by the one-line form that a narrow screen is about to leave.
    const QMargins margins = m_lines->contentsMargins();
    const int stacked =
        margins.left() +
        qMax(m_bar->minimumSizeHint().width(), m_actions->minimumSizeHint().width()) +
        margins.right();
    QSize size = QWidget::minimumSizeHint();
    // For minimum widths of 300 for the bar and 200 for the actions, the single line needs 560 but
    // the stacked form 348, so 348 is reported. Once stacked, the smaller of the two values is
    // already the right one. The height is left as the layout gives it.
    size.setWidth(qMin(size.width(), stacked));
    return size;
}

void LandingHeader::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The header's own width can change without a new screen width being set, and the one-line
    // test depends on it.
    placeActions();
}

bool LandingHeader::showsSectionLinks() const {
    // Reads the flag that setVisible() set. isVisible() would be false for both forms as long as
    // the page is not on screen.
    return !m_links->isHidden();
}

void LandingHeader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The whole area is filled first, then the lowest pixel row is painted over as the border line
    // against the hero.
    painter.fillRect(rect(), kWhite);
    painter.fillRect(QRect(0, height() - 1, width(), 1), kBorder);
}

// --- Hero --------------------------------------------------------------------

Hero::Hero(RouteAction onRoute, QWidget* parent) : QWidget(parent) {
    // Text and preview are two cells of one box layout. Their arrangement is nothing but the
    // direction of that layout, which setScreenWidth() changes later.
    setObjectName(QStringLiteral("Hero"));
    auto* content = new QWidget;
    m_row = new QBoxLayout(QBoxLayout::LeftToRight, content);
    m_row->setContentsMargins(24, 56, 24, 56);
    m_row->setSpacing(48);

    m_text = column(content, 18);
    auto* text = vbox(m_text);
    auto* pillRow = new QHBoxLayout;
    pillRow->addWidget(landingPill(QStringLiteral("TEKLİF VE SERVİS YÖNETİMİNİN KURUMSAL YOLU"),
                                   kBrand, QColor(0xE3F1EB), m_text));
    // The stretch takes the rest of the line, so the pill stays as wide as its words instead of
    // spanning the column.
    pillRow->addStretch(1);
    text->addLayout(pillRow);
    QLabel* headline = landingText(
        QStringLiteral("Teklifini oluştur, gönder\nve onayını takip et."), 44, 800, kInk, m_text);
    headline->setObjectName(QStringLiteral("landing-headline"));
    text->addWidget(headline);
    text->addWidget(landingText(
        QStringLiteral("Profesyonel tekliflerini ücretsiz hazırla, müşterine doğrudan e-posta ile "
                       "gönder ve bağlantıdan gelen onayı uygulama içinde gör. Servis formlarını "
                       "da aynı çalışma alanında oluştur."),
        17, 400, kMuted, m_text));
    auto* buttons = new QWidget(m_text);
    auto* flow = new WrapLayout(buttons, 12, 12, Qt::AlignLeft | Qt::AlignVCenter);
    auto* signUp = landingButton(
        QStringLiteral("Ücretsiz teklif oluştur"), QStringLiteral("filled"),
        [onRoute] { onRoute(QStringLiteral("/register")); }, QStringLiteral("arrow_forward"),
        buttons);
    signUp->setObjectName(QStringLiteral("landing-hero-cta"));
    signUp->setLayoutDirection(Qt::RightToLeft);  // the arrow after the words
    flow->addWidget(signUp);
    auto* signIn = landingButton(
        QStringLiteral("Hesabına giriş yap"), QStringLiteral("outlined"),
        [onRoute] { onRoute(QStringLiteral("/login")); }, QStringLiteral("login"), buttons);
    signIn->setObjectName(QStringLiteral("landing-hero-sign-in"));
    flow->addWidget(signIn);
    text->addWidget(buttons);
    auto* checks = new QWidget(m_text);
    auto* checkFlow = new WrapLayout(checks, 20, 20, Qt::AlignLeft | Qt::AlignVCenter);
    // Each tick and its words are wrapped in an item of their own, so the flow moves them to the
    // next line together. Word wrap is off for the words, which keeps an item on one line.
    for (const char* check : {"Firma verileri ayrı tutulur", "Mobil, masaüstü ve web uyumlu"}) {
        auto* item = new QWidget(checks);
        auto* row = new QHBoxLayout(item);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        auto* tick = new AppIconLabel(QStringLiteral("check_circle"), 18, item);
        tick->setColor(kBrand);
        row->addWidget(tick);
        QLabel* label = landingText(QString::fromUtf8(check), 14, 600, kInk, item);
        label->setWordWrap(false);
        row->addWidget(label);
        checkFlow->addWidget(item);
    }
    text->addWidget(checks);
    // Takes up the height left over when the preview is the taller of the two, so the text stays
    // together at the top.
    text->addStretch(1);
    m_row->addWidget(m_text, 1);

    m_preview = new ProductPreview(content);
    m_row->addWidget(m_preview, 1);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(centered(content, 1180, this));
}

void Hero::setScreenWidth(int width) {
    // Judged by the page's width, not by the hero's content, which is held to 1180. From 920 on
    // the two cells stand side by side, sharing the width equally through their stretch of 1;
    // below that the text comes over the preview.
    m_row->setDirection(LandingLayout::heroSideBySide(width) ? QBoxLayout::LeftToRight
                                                             : QBoxLayout::TopToBottom);
}

bool Hero::isSideBySide() const {
    // Reads the direction the layout has now. Before the first setScreenWidth() this is true,
    // because the constructor starts side by side.
    return m_row->direction() == QBoxLayout::LeftToRight;
}

// --- ProductPreview ----------------------------------------------------------

ProductPreview::ProductPreview(QWidget* parent) : QWidget(parent) {
    // A picture of the product made of real widgets: the company, figures and quotes are fixed
    // sample texts written here, and nothing is read from an account.
    setObjectName(QStringLiteral("ProductPreview"));
    setMinimumHeight(400);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(14);

    auto* head = new QHBoxLayout;
    head->setSpacing(12);
    auto* chart = new AppIconLabel(QStringLiteral("bar_chart"), 24, this);
    chart->setColor(kBrand);
    head->addWidget(chart);
    auto* names = new QVBoxLayout;
    names->setSpacing(0);
    names->addWidget(landingText(QStringLiteral("Yıldız Teknik Servis"), 16, 800, kInk, this));
    names->addWidget(landingText(QStringLiteral("Bugünün iş özeti"), 13, 400, kMuted, this));
    head->addLayout(names, 1);
    head->addWidget(landingPill(QStringLiteral("CANLI"), QColor(0x15803D), QColor(0xDCFCE7), this),
                    0, Qt::AlignTop);
    layout->addLayout(head);

    auto* metrics = new QHBoxLayout;
    metrics->setSpacing(12);
    const struct {
        const char* icon;
        const char* label;
        const char* value;
    } tiles[] = {{"description", "Toplam teklif", "₺284.500"},
                 {"trending_up", "Kazanılan", "₺96.200"}};
    for (const auto& t : tiles) {
        auto* tile = column(this, 4, QMargins(14, 12, 14, 12));
        tile->setObjectName(QStringLiteral("preview-metric"));
        // The id selector limits background and corners to the tile itself. A bare declaration
        // would also apply to the icon and the labels inside it. Both tiles share the name, so the
        // one rule fits each of them.
        tile->setStyleSheet(
            QStringLiteral("#preview-metric { background: #F3F8F6; border-radius: 14px; }"));
        auto* icon = new AppIconLabel(QString::fromLatin1(t.icon), 20, tile);
        icon->setColor(kBrand);
        vbox(tile)->addWidget(icon);
        vbox(tile)->addWidget(landingText(QString::fromUtf8(t.label), 13, 500, kMuted, tile));
        vbox(tile)->addWidget(landingText(QString::fromUtf8(t.value), 22, 800, kInk, tile));
        metrics->addWidget(tile, 1);
    }
    layout->addLayout(metrics);

    layout->addWidget(landingText(QStringLiteral("Son teklifler"), 15, 800, kInk, this));
    const struct {
        const char* customer;
        const char* amount;
        const char* status;
        QColor dot;
    } rows[] = {{"Akın Yapı Market", "₺42.500", "Gönderildi", QColor(0x2563EB)},
                {"Deniz Otel İşletmeleri", "₺18.750", "Onaylandı", QColor(0x16A34A)},
                {"Kuzey Lojistik", "₺12.400", "Taslak", QColor(0x94A3B8)}};
    for (const auto& r : rows) {
        auto* line = new QHBoxLayout;
        line->setSpacing(10);
        auto* dot = new QLabel(this);
        dot->setFixedSize(10, 10);
        // A 10 x 10 label with corners of radius 5 comes out as a circle. QColor::name() writes
        // the colour as #rrggbb, which the style sheet can read.
        dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 5px;").arg(r.dot.name()));
        line->addWidget(dot, 0, Qt::AlignVCenter);
        // Stretch 1 gives the customer the width between the dot and the figures, so amounts and
        // states line up at the right edge from row to row.
        line->addWidget(landingText(QString::fromUtf8(r.customer), 14, 600, kInk, this), 1);
        auto* figures = new QVBoxLayout;
        figures->setSpacing(0);
        figures->addWidget(
            landingText(QString::fromUtf8(r.amount), 14, 800, kInk, this, Qt::AlignRight));
        figures->addWidget(
            landingText(QString::fromUtf8(r.status), 12, 500, kMuted, this, Qt::AlignRight));
        line->addLayout(figures);
        layout->addLayout(line);
    }
    layout->addStretch(1);
}

void ProductPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kBorder, 1));
    painter.setBrush(kWhite);
    // A pen of width 1 is centred on its path. Moved in by half a pixel, the outline covers
    // exactly the outer pixel row; on the bare rectangle half of it would fall outside the widget
    // and be cut off.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 24, 24);
}

// --- TrustBar ----------------------------------------------------------------

TrustBar::TrustBar(QWidget* parent) : QWidget(parent) {
    // Figure and caption form one item of the flow, so a narrow page moves whole items to the next
    // line. The height thus depends on the width, through the wrapping layout inside.
    setObjectName(QStringLiteral("TrustBar"));
    auto* items = new QWidget(this);
    auto* flow = new WrapLayout(items, 56, 56, Qt::AlignHCenter | Qt::AlignVCenter);
    const struct {
        const char* figure;
        const char* label;
    } entries[] = {{"3", "Dil desteği"}, {"9+", "Para birimi"}, {"7/24", "Bulut erişimi"}};
    for (const auto& e : entries) {
        auto* item = column(items, 2);
        QLabel* figure = landingText(QString::fromLatin1(e.figure), 34, 800, kBrand, item,
                                     Qt::AlignHCenter | Qt::AlignVCenter);
        // Without word wrap the label asks for its full text width, and the flow then wraps
        // between items rather than inside one.
        figure->setWordWrap(false);
        vbox(item)->addWidget(figure);
        QLabel* label = landingText(QString::fromUtf8(e.label), 14, 500, kMuted, item,
                                    Qt::AlignHCenter | Qt::AlignVCenter);
        label->setWordWrap(false);
        vbox(item)->addWidget(label);
        flow->addWidget(item);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 8, 24, 48);
    layout->addWidget(items);
}

// --- Section -----------------------------------------------------------------

Section::Section(const QString& eyebrowText, const QString& title, const QString& lead,
                 QWidget* content, bool dark, QWidget* parent)
    : QWidget(parent), m_dark(dark) {
    // The shared frame of the content sections. The inner column is limited to 1120 and the lead
    // text to 720, while the section itself spans the page, so that paintEvent can colour the full
    // width.
    auto* inner = column(nullptr, 14);
    auto* layout = vbox(inner);
    layout->addWidget(eyebrow(eyebrowText, dark ? QColor(0x34D399) : kBrand, inner));
    layout->addWidget(landingText(title, 34, 800, dark ? kOnDark : kInk, inner, Qt::AlignHCenter));
    QLabel* leadLabel = landingText(lead, 17, 400, dark ? kOnDarkMuted : kMuted, nullptr,
                                    Qt::AlignHCenter | Qt::AlignVCenter);
    layout->addWidget(centered(leadLabel, 720, inner));
    layout->addSpacing(20);
    // The subclasses build their cards as a constructor argument, before this widget exists, so
    // the content arrives without a parent. From here on it belongs to the section and is deleted
    // with it.
    content->setParent(inner);
    layout->addWidget(content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 72, 24, 72);
    outer->addWidget(centered(inner, 1120, this));
}

void Section::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // `m_dark` picks the ground here, and the constructor's `dark` picked the text colours. They
    // come from the same argument, which keeps the text readable on its ground.
    painter.fillRect(rect(), m_dark ? kDark : kPage);
}

// --- DownloadsSection ----------------------------------------------------------

DownloadsSection::DownloadsSection(AddressAction onExternal, std::function<void()> onWeb,
                                   QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("DownloadsSection"));
    // Turns an address into an action without arguments, the form the cards take. Both the
    // callback and the address are captured by value, because the card runs the action long after
    // this constructor has returned.
    const auto external = [onExternal](const QString& address) {
        return std::function<void()>([onExternal, address] { onExternal(address); });
    };
    // Three kinds of action meet here. The web card gets `onWeb`, which stays inside the app; the
    // Windows and Linux packages get an address joined from the site setting; the store cards get
    // their address from the build settings as it stands. The iPhone & iPad card is given an empty
    // function, as it has no address to open.
    QList<QWidget*> cards{
        new DownloadCard(QStringLiteral("Web"),
                         QStringLiteral("Kurulum gerektirmeden hemen çalışmaya başlayın."),
                         QStringLiteral("language"), QColor(0x0B7A5C),
                         QStringLiteral("Tarayıcıda kullan"), onWeb,
                         QStringLiteral("HEMEN KULLAN")),
        new DownloadCard(
            QStringLiteral("Windows"), QStringLiteral("Windows 10 ve 11 için masaüstü paketi."),
            QStringLiteral("window"), QColor(0x2563EB), QStringLiteral("Windows için indir"),
            external(LandingLayout::siteLink(site(),
                                             QStringLiteral("/downloads/dorvane-windows-x64.zip"))),
            QStringLiteral("MASAÜSTÜ")),
        new DownloadCard(QStringLiteral("macOS"),
                         QStringLiteral("Dorvane’yı Mac App Store’dan güvenle indirin."),
                         QStringLiteral("desktop_windows"), QColor(0x475569),
                         QStringLiteral("Mac App Store’dan indir"),
                         external(QString::fromUtf8(build::kMacosStoreUrl)),
                         QStringLiteral("MASAÜSTÜ")),
        new DownloadCard(
            QStringLiteral("Linux"), QStringLiteral("Ubuntu ve uyumlu 64-bit dağıtımlar için."),
            QStringLiteral("computer"), QColor(0xD97706), QStringLiteral("Linux için indir"),
            external(LandingLayout::siteLink(
                site(), QStringLiteral("/downloads/dorvane-linux-x64.tar.gz"))),
            QStringLiteral("MASAÜSTÜ")),
        new DownloadCard(QStringLiteral("iPhone & iPad"),
                         QStringLiteral("App Store sürümü yayın sürecinde."),
                         QStringLiteral("apple"), QColor(0x111827),
                         QStringLiteral("App Store · Yakında"), {}, QStringLiteral("iOS")),
        new DownloadCard(
            QStringLiteral("Android"),
            QStringLiteral("Dorvane’yı Google Play’den güvenle indirin."),
            QStringLiteral("android"), QColor(0x16A34A), QStringLiteral("Google Play’den indir"),
            external(QString::fromUtf8(build::kAndroidStoreUrl)), QStringLiteral("ANDROID")),
    };
    m_grid = new DownloadGrid(cards);

    auto* inner = column(nullptr, 14);
    auto* layout = vbox(inner);
    layout->addWidget(eyebrow(QStringLiteral("HER CİHAZDA DORVANE"), kBrand, inner));
    layout->addWidget(landingText(QStringLiteral("İşiniz nerede, Dorvane orada"), 34, 800, kInk,
                                  inner, Qt::AlignHCenter));
    layout->addWidget(centered(
        landingText(QStringLiteral("Tekliflerinize ve servis formlarınıza tarayıcıdan, "
                                   "telefonunuzdan veya masaüstü uygulamasından erişin. Firma "
                                   "çalışma alanınız tüm cihazlarda senkronize kalır."),
                    17, 400, kMuted, nullptr, Qt::AlignHCenter),
        720, inner));
    layout->addSpacing(20);
    // The grid and its cards were created before the inner column, so the grid is given its parent
    // here, ahead of joining the layout.
    m_grid->setParent(inner);
    layout->addWidget(m_grid);
    layout->addSpacing(8);
    layout->addWidget(landingText(
        QStringLiteral("Yalnızca yayınlanmış ve doğrulanmış indirme bağlantıları aktif edilir. "
                       "Hazırlanan paketler yayın onayından sonra açılır."),
        13, 400, kMuted, inner, Qt::AlignHCenter));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 72, 24, 72);
    outer->addWidget(centered(inner, 1120, this));
}

// Finds a card by its exact, case-sensitive title, searching all levels below the grid. An unknown
// title gives null, so callers have to check. Should two cards share a title, the first one found
// is returned.
DownloadCard* DownloadsSection::card(const QString& title) const {
    for (DownloadCard* card : m_grid->findChildren<DownloadCard*>()) {
        if (card->title() == title)
            return card;
    }
    return nullptr;
}

void DownloadsSection::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kWhite);
}

// --- The three content sections ------------------------------------------------

FeatureSection::FeatureSection(QWidget* parent)
    : Section(
          QStringLiteral("TEK BİR ÇALIŞMA ALANI"),
          QStringLiteral("Teklif ve servis süreciniz tek merkezde"),
          QStringLiteral("Satış öncesi tekliflerden tamamladığınız hizmetlerin servis formlarına "
                         "kadar müşteri belgelerinizi düzenli ve profesyonel hale getirin."),
          new ResponsiveCards({
              new FeatureCard(QStringLiteral("description"),
                              QStringLiteral("Profesyonel teklifler"),
                              QStringLiteral("Ürün, hizmet, iskonto ve vergi detaylarıyla kurumsal "
                                             "PDF teklifleri hazırlayın."),
                              QStringLiteral("PDF & PAYLAŞIM"), QColor(0x0B7A5C)),
              new FeatureCard(QStringLiteral("business"),
                              QStringLiteral("Profesyonel servis formları"),
                              QStringLiteral("Yapılan işlem, kullanılan malzemeler, alınan tutar, "
                                             "müşteri onayı ve kaşe/imzayı tek PDF’de "
                                             "belgeleyin."),
                              QStringLiteral("HİZMET BELGESİ"), QColor(0x2563EB)),
              new FeatureCard(QStringLiteral("people"), QStringLiteral("Müşteri yönetimi"),
                              QStringLiteral("Firma ve yetkili bilgilerini kaydedin; geçmiş "
                                             "tekliflere saniyeler içinde ulaşın."),
                              QStringLiteral("CRM DÜZENİ"), QColor(0x7C3AED)),
              new FeatureCard(QStringLiteral("notifications_active"),
                              QStringLiteral("Fiyat hatırlatıcıları"),
                              QStringLiteral("Fiyat verilecek işleri not alın, önceliklendirin ve "
                                             "hiçbir fırsatı unutmayın."),
                              QStringLiteral("AKILLI TAKİP"), QColor(0xD97706)),
              new FeatureCard(QStringLiteral("inventory_2"),
                              QStringLiteral("Ürün ve hizmet kataloğu"),
                              QStringLiteral("Sık kullandığınız kalemleri kaydedip yeni tekliflere "
                                             "tek dokunuşla ekleyin."),
                              QStringLiteral("HIZLI EKLEME"), QColor(0x0891B2)),
              new FeatureCard(QStringLiteral("insights"), QStringLiteral("Yönetim özeti"),
                              QStringLiteral("Teklif hacmini, kazanılan işleri ve güncel "
                                             "hareketleri kurumsal panelden izleyin."),
                              QStringLiteral("CANLI RAPOR"), QColor(0xDB2777)),
              new FeatureCard(QStringLiteral("devices"), QStringLiteral("Her cihazda erişim"),
                              QStringLiteral("Web, Windows, macOS, Linux, iOS ve Android "
                                             "deneyimiyle ofiste veya sahada kesintisiz "
                                             "çalışın."),
                              QStringLiteral("ÇOKLU PLATFORM"), QColor(0x4F46E5)),
          }),
          false, parent) {
    // All the content is passed to Section in the initializer list, so the name is all that is
    // left to set. The trailing `false` there chooses the light ground. A further card is one more
    // entry in the list, and ResponsiveCards takes care of where it goes.
    setObjectName(QStringLiteral("FeatureSection"));
}

WorkflowSection::WorkflowSection(QWidget* parent)
    : Section(QStringLiteral("BASİT VE HIZLI"),
              QStringLiteral("Teklifi hazırlayın, işi belgeleyin"),
              QStringLiteral("Firmanızı oluşturun, teklifinizi paylaşın ve tamamlanan işi aynı "
                             "müşteri kaydı üzerinden profesyonel servis formuna dönüştürün."),
              new ResponsiveCards({
                  new StepCard(QStringLiteral("01"), QStringLiteral("business"),
                               QStringLiteral("Firma alanını oluşturun"),
                               QStringLiteral("Kayıt sırasında şirketinizi tanımlayın. Verileriniz "
                                              "yalnızca firmanızın çalışma alanında tutulur.")),
                  new StepCard(QStringLiteral("02"), QStringLiteral("person_add"),
                               QStringLiteral("Müşteri ve kalemleri ekleyin"),
                               QStringLiteral("Kayıtlı müşteri ve ürün kataloğunuzla teklif "
                                              "hazırlama süresini kısaltın.")),
                  new StepCard(QStringLiteral("03"), QStringLiteral("send"),
                               QStringLiteral("PDF oluşturup belgeleyin"),
                               QStringLiteral("Teklifi müşterinizle paylaşın; yapılan işi servis "
                                              "PDF’i, müşteri onayı ve firma kaşesiyle teslim "
                                              "edin.")),
              }),
              true, parent) {
    // The `true` passed to Section gives the dark ground and the light text colours. The step
    // numbers are strings with a leading zero; LandingLayout::stepProgress reads "01", "02" and
    // "03" as 1/3, 2/3 and 1, and would hold a fourth step at 1 as well.
    setObjectName(QStringLiteral("WorkflowSection"));
}

SecuritySection::SecuritySection(QWidget* parent)
    : Section(
          QStringLiteral("FİRMA BAZLI GÜVENLİ YAPI"),
          QStringLiteral("Her firma kendi verisini görür"),
          QStringLiteral("Dorvane çok kiracılı mimarisiyle her hesabı kendi firma çalışma alanına "
                         "bağlar. Müşteri, ürün, teklif, servis formu ve not kayıtları firma "
                         "üyeliği üzerinden yetkilendirilir."),
          new ResponsiveCards({
              new FeatureCard(QStringLiteral("business"), QStringLiteral("Ayrı çalışma alanı"),
                              QStringLiteral("Kayıt olan her firma bağımsız organizasyon kimliği "
                                             "ve üyelik yapısıyla çalışır."),
                              QStringLiteral("TENANT İZOLASYONU"), QColor(0x0B7A5C)),
              new FeatureCard(QStringLiteral("admin_panel_settings"),
                              QStringLiteral("Rol bazlı yetki"),
                              QStringLiteral("Sahip, yönetici ve ekip rolleri için büyümeye hazır "
                                             "erişim modeli."),
                              QStringLiteral("ERİŞİM KONTROLÜ"), QColor(0x7C3AED)),
              new FeatureCard(QStringLiteral("lock"), QStringLiteral("Sunucu tarafı koruma"),
                              QStringLiteral("Erişim yalnızca arayüzde değil, veritabanı güvenlik "
                                             "kurallarıyla da sınırlandırılır."),
                              QStringLiteral("FIRESTORE RULES"), QColor(0x2563EB)),
          }),
          false, parent) {
    setObjectName(QStringLiteral("SecuritySection"));
}

// --- ClosingCta --------------------------------------------------------------

ClosingCta::ClosingCta(RouteAction onRoute, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ClosingCta"));
    // The banner is a plain column that paints no ground itself; the gradient behind it is drawn
    // by ClosingCta::paintEvent. Its inner margins keep the text clear of the rounded edge.
    m_banner = column(nullptr, 16, QMargins(40, 44, 40, 44));
    m_banner->setObjectName(QStringLiteral("closing-banner"));
    auto* layout = vbox(m_banner);
    layout->addWidget(
        landingText(QStringLiteral("Teklif ve servis sürecinizi bugün profesyonelleştirin"), 30,
                    800, kWhite, m_banner, Qt::AlignHCenter));
    layout->addWidget(landingText(QStringLiteral("Firmanıza özel çalışma alanınızı oluşturun; "
                                                 "tekliften servis teslim formuna kadar tüm "
                                                 "süreci tek yerden yönetin."),
                                  16, 400, QColor(0xD1FAE5), m_banner, Qt::AlignHCenter));
    auto* button = landingButton(
        QStringLiteral("Ücretsiz hesap oluştur"), QStringLiteral("tonal"),
        [onRoute] { onRoute(QStringLiteral("/register")); }, QString(), m_banner);
    button->setObjectName(QStringLiteral("landing-closing-cta"));
    // An alignment keeps the button at its own width in the middle. Without one the column would
    // stretch it across the banner.
    layout->addWidget(button, 0, Qt::AlignHCenter | Qt::AlignVCenter);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 24, 24, 72);
    outer->addWidget(centered(m_banner, 1120, this));
}

void ClosingCta::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), kPage);
    // The banner sits inside the widget made by centered(), so its own pos() is not relative to
    // this widget. mapTo() converts its corner, and the gradient follows the banner wherever the
    // layout puts it.
    const QRectF banner(m_banner->mapTo(this, QPoint(0, 0)), m_banner->size());
    // Runs from the top left to the bottom right corner of the banner, not of the widget, so the
    // full range of colour shows at any width.
    QLinearGradient gradient(banner.topLeft(), banner.bottomRight());
    gradient.setColorAt(0, QColor(0x064E3B));
    gradient.setColorAt(1, QColor(0x0F9F75));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawRoundedRect(banner, 28, 28);
}

// --- LandingFooter -----------------------------------------------------------

LandingFooter::LandingFooter(AddressAction onLink, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LandingFooter"));
    auto* content = new QWidget;
    auto* flow = new WrapLayout(content, 24, 24, Qt::AlignLeft | Qt::AlignVCenter);

    auto* brand = new QWidget(content);
    auto* brandRow = new QHBoxLayout(brand);
    brandRow->setContentsMargins(0, 0, 0, 0);
    brandRow->setSpacing(8);
    auto* mark = new AppIconLabel(QStringLiteral("description"), 22, brand);
    mark->setColor(QColor(0x34D399));
    brandRow->addWidget(mark);
    QLabel* name = landingText(kProductName, 18, 800, kOnDark, brand);
    name->setWordWrap(false);
    brandRow->addWidget(name);
    flow->addWidget(brand);

    const QString support = QString::fromUtf8(build::kSupportEmail);
    auto* mail = landingButton(
        support, QStringLiteral("footer"),
        [onLink, support] {
            // FullyEncoded keeps the percent-encoding that mailtoLink made. The address travels on
            // as a string and is parsed into a QUrl again in openLink(); a decoded form could turn
            // characters of the address back into separators on the way.
            onLink(LandingLayout::mailtoLink(support).toString(QUrl::FullyEncoded));
        },
        QStringLiteral("alternate_email"), content);
    mail->setObjectName(QStringLiteral("landing-support-mail"));
    // Gives the button its icon in the muted text colour of the dark ground, at 18 pixels.
    mail->setIcon(AppIcons::icon(QStringLiteral("alternate_email"), kOnDarkMuted, 18));
    flow->addWidget(mail);

    const struct {
        const char* label;
        const char* path;
    } links[] = {{"Fiyat teklifi", "/fiyat-teklifi-programi/"},
                 {"Servis formu", "/servis-formu-programi/"},
                 {"Rehberler", "/rehber/"}};
    for (const auto& l : links) {
        // The full address is built once and used twice: captured by the click handler and stored
        // as a property. The links share one object name, so that property is what tells them
        // apart from outside.
        const QString address = LandingLayout::siteLink(site(), QString::fromLatin1(l.path));
        auto* link = landingButton(
            QString::fromUtf8(l.label), QStringLiteral("footer"),
            [onLink, address] { onLink(address); }, QString(), content);
        link->setObjectName(QStringLiteral("landing-footer-link"));
        link->setProperty("address", address);
        flow->addWidget(link);
    }
    QLabel* notice = landingText(QStringLiteral("© Dorvane. Tüm hakları saklıdır."), 13, 400,
                                 kOnDarkMuted, content);
    notice->setWordWrap(false);
    flow->addWidget(notice);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 32, 24, 32);
    outer->addWidget(centered(content, 1120, this));
}

void LandingFooter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kDark);
}

// --- LandingPage -------------------------------------------------------------

LandingPage::LandingPage(QWidget* parent) : QWidget(parent), m_scroll(new QScrollArea(this)) {
    setObjectName(QStringLiteral("LandingPage"));
    // Set on the page itself, the sheet reaches the widgets below it, including those created
    // later in this constructor, and the section menu, whose parent is the menu button.
    setStyleSheet(pageStyleSheet());
    // The page keeps its own light look in either theme of the app.
    setAutoFillBackground(true);
    QPalette look = palette();
    look.setColor(QPalette::Window, kPage);
    setPalette(look);

    // The callbacks are copied into many widgets and may outlive the page in a pending call. They
    // hold this pointer, which turns null when the page is deleted, and then do nothing.
    QPointer<LandingPage> self(this);
    const RouteAction onRoute = [self](const QString& route) {
        if (self)
            self->open(route);
    };
    // navigateTo() is a coroutine, and a click handler cannot wait for it. runDetached takes the
    // task instead, along with the words that introduce a failure.
    const SectionAction onSection = [self](const QString& id) {
        if (self)
            runDetached(self->navigateTo(id), QStringLiteral("Landing scroll failed: "));
    };
    // Used by the download cards. It differs from `onLink` below in what follows a failure: here
    // the user is told by a snack bar, while a footer link that does not open passes silently.
    const AddressAction onExternal = [self](const QString& address) {
        if (self)
            runDetached(self->launchExternal(address), QStringLiteral("Landing link failed: "));
    };
    const AddressAction onLink = [self](const QString& address) {
        if (self)
            self->openLink(address);
    };

    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("landing-content"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The order of the addWidget calls is the order on the page. The downloads stand ahead of the
    // features here, although the header lists them last; the scroll works from positions, so the
    // two orders are independent.
    m_header = new LandingHeader(onRoute, onSection, page);
    layout->addWidget(m_header);
    m_hero = new Hero(onRoute, page);
    layout->addWidget(m_hero);
    layout->addWidget(new TrustBar(page));
    m_downloads = new DownloadsSection(
        onExternal, [onRoute] { onRoute(QStringLiteral("/login")); }, page);
    layout->addWidget(m_downloads);
    auto* features = new FeatureSection(page);
    layout->addWidget(features);
    auto* workflow = new WorkflowSection(page);
    layout->addWidget(workflow);
    auto* security = new SecuritySection(page);
    layout->addWidget(security);
    layout->addWidget(new ClosingCta(onRoute, page));
    layout->addWidget(new LandingFooter(onLink, page));
    // The keys are the four ids that normalizedSectionId lets through. A section added here has to
    // be added there and in the header's table as well, or it cannot be reached.
    m_sections = {{QStringLiteral("features"), features},
                  {QStringLiteral("workflow"), workflow},
                  {QStringLiteral("security"), security},
                  {QStringLiteral("downloads"), m_downloads}};

    m_scroll->setObjectName(QStringLiteral("landing-scroll"));
    // The scroll area takes ownership of the page content.
    m_scroll->setWidget(page);
    // Makes the content follow the width of the viewport. Without it the content would keep a size
    // of its own, and with the horizontal bar switched off the part beyond the edge could not be
    // reached.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_scroll);
    // Comes after the header has been built, since loadLogo() asks it for the label to fill.
    loadLogo();
}

void LandingPage::loadLogo() {
    // Without an assets folder there is no file to read, and the header keeps its drawn mark.
    if (appAssetsFolder().isEmpty())
        return;
    runDetached(loadLogoInto(m_header->logo(),
                             appAssetsFolder() + QStringLiteral("/branding/dorvane-logo-1024.png"),
                             devicePixelRatioF()),
                QStringLiteral("Landing logo failed: "));
}

QWidget* LandingPage::section(const QString& sectionId) const {
    // Unknown ids end up at "features" through normalizedSectionId. The result can still be null
    // when an id has no widget in the map, which is why navigateTo() checks it.
    return m_sections.value(LandingLayout::normalizedSectionId(sectionId)).data();
}

void LandingPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A widget gets a show event each time it becomes visible again, for instance after being
    // hidden. The flag is set before the timer starts, so a second event in between cannot count
    // the view twice.
    if (m_viewReported)
        return;
    m_viewReported = true;
    // After the first frame, once per page.
    QPointer<LandingPage> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->track(
                QStringLiteral("landing_page_view"),
                AnalyticsParameters{{QStringLiteral("source"), QStringLiteral("web_landing")}});
    });
}

void LandingPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Both parts choose their form by the width of the whole page, which they cannot see from
    // inside the scroll area. The header also measures itself on its own resize.
    m_header->setScreenWidth(width());
    m_hero->setScreenWidth(width());
}

// Reports one event through the analytics service of the surrounding provider scope. A page
// outside any scope, where containerOf gives null, reports nothing, and an exception from the
// service ends here.
void LandingPage::track(const QString& name, std::optional<AnalyticsParameters> parameters) {
    platform::ProviderContainer* container = platform::ProviderScope::containerOf(this);
    if (!container)
        return;
    try {
        reportEvent(container->read(analyticsServiceProvider), name, std::move(parameters));
    } catch (...) {
        // Analytics never changes what the page does.
    }
}

void LandingPage::open(const QString& route) {
    if (route == QLatin1String("/register")) {
        // Reported before the route changes: going to another route can take this page away, and
        // track() finds its container through the page. Of the two routes used here, only
        // "/register" is counted; "/login" passes without an event.
        track(QStringLiteral("sign_up_started"),
              AnalyticsParameters{{QStringLiteral("source"), QStringLiteral("landing_cta")}});
    }
    // maybeOf gives null when the page stands outside a router, and the tap then has no effect.
    if (auto* router = platform::Router::maybeOf(this))
        router->go(route);
}

// Takes the address by value because a coroutine keeps its own copy of value parameters while it
// waits, whereas a reference could outlast the caller's string.
QCoro::Task<void> LandingPage::launchExternal(QString address) {
    ScreenGuard guard(this);
    bool opened = false;
    QUrl url(address);
    try {
        opened = co_await platform::launchUrl(platform::defaultMessenger(), std::move(url));
    } catch (...) {
        // An exception and a plain "not opened" are treated alike, so both lead to the same
        // message.
        opened = false;
    }
    // The guard is asked first, since after the await the page may be gone and everything below
    // uses it. An address that opened needs no message.
    if (!guard || opened)
        co_return;
    if (auto* messenger = SnackBarMessenger::of(this)) {
        messenger->replaceCurrent(SnackBarRequest{
            kLaunchFailed, {}, kSnackBarDuration, QStringLiteral("landing-launch-failed")});
    }
}

void LandingPage::openLink(const QString& address) {
    // Nothing of the page is used after the start: the task holds just the address, so it can
    // finish even if the page goes meanwhile.
    runDetached(openIgnoringOutcome(QUrl(address)), QStringLiteral("Landing link failed: "));
}

// Scrolls so that the section's top comes to rest a set share of the viewport below its upper
// edge. The task ends when the scrolling has ended, or at once when animations are off or there is
// no target.
QCoro::Task<void> LandingPage::navigateTo(QString sectionId) {
    QWidget* target = section(sectionId);
    if (!target)
        co_return;
    QScrollBar* bar = m_scroll->verticalScrollBar();
    // Measured against the scrolled content, not the viewport, so the position does not depend on
    // how far the page is scrolled now.
    const int top = target->mapTo(m_scroll->widget(), QPoint(0, 0)).y();
    // With a share of 0.1, a viewport 800 high and a section at 2000, the wanted value is 2000 -
    // 80 = 1920.
    const int wanted = top - qRound(m_scroll->viewport()->height() * kScrollAlignment);
    // Keeps the value within the bar's range: near the end of the page a wanted 2700 with a
    // maximum of 2500 becomes 2500. The animation then ends where the bar can really go.
    const int value = qBound(bar->minimum(), wanted, bar->maximum());
    if (!AppPageTransitionsBuilder::animationsEnabled()) {
        bar->setValue(value);
        co_return;
    }
    // The page is the parent, so an animation still running is deleted along with it.
    auto* animation = new QPropertyAnimation(bar, "value", this);
    animation->setDuration(kScrollMs);
    animation->setEasingCurve(QEasingCurve::InOutCubic);
    // Starts from where the bar stands now, so there is no jump even if the page has been scrolled
    // by hand.
    animation->setStartValue(bar->value());
    animation->setEndValue(value);
    // Completed when the scroll ends; the page going first ends the wait too.
    platform::Completer<void> ended;
    // The future has to be taken first, because the next statement moves the completer into the
    // handler and leaves `ended` empty.
    auto done = ended.future();
    // From here the handler owns the completer, and the connection lives as long as the animation.
    // finished is not emitted when an animation is stopped early, as Qt does when a second one
    // starts on the same property. The completer then goes with the animation uncompleted, and the
    // wait ends in BrokenPromise instead of hanging.
    connect(animation, &QAbstractAnimation::finished, animation,
            [ended = std::move(ended)] { ended.complete(); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    try {
        // Nothing after this await may touch the page, as it can be gone by the time the task
        // resumes.
        co_await done;
    } catch (const platform::BrokenPromise&) {
        // The page went while it scrolled.
    }
}

}  // namespace dorvane::app
