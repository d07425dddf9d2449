/*
 * Builds the service-form card of the dashboard: title block, buttons and the newest form as a
 * tappable row. ServiceWorkspaceCard creates the parts and hands them to ServiceCardBody, which
 * places them by hand because the arrangement depends on the width. setForms() fills the count and
 * the row and hides the row when there are no forms; the body then leaves its space out. A tap on
 * the row runs the same action as the view-all button.
 */
#include "app/features/dashboard/presentation/service_workspace_card.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_text.h"
#include "app/core/design_system/clamped_text.h"
#include "app/core/design_system/components/app_button.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/design_system/wrap_layout.h"
#include "app/core/localization/app_localizations.h"
#include "app/core/localization/date_formats.h"
#include "app/core/theme/app_theme.h"
#include "app/features/dashboard/domain/dashboard_layout.h"
#include "app/features/dashboard/presentation/dashboard_style.h"
#include "app/features/dashboard/presentation/divided_list.h"
#include "app/features/dashboard/presentation/width_layout_widget.h"

namespace dorvane::app {

namespace {

constexpr int kPadding = 20;

// Draws in two passes: the brand box first, then the icon on top. The painter is opened after
// paintBrandBox returns, since Qt allows one active painter on a widget at a time.
class BrandIconBox : public QWidget {
public:
    explicit BrandIconBox(QWidget* parent) : QWidget(parent) { setFixedSize(50, 50); }

protected:
    void paintEvent(QPaintEvent*) override {
        paintBrandBox(this, 14);
        QPainter painter(this);
        AppIcons::paint(painter, QStringLiteral("business"), QRectF(rect()), 26, Qt::white);
    }
};

// The card's content: title block, buttons beside it or under it, and the
// newest form under a divider.
class ServiceCardBody : public WidthLayoutWidget {
public:
    ServiceCardBody(QWidget* titleBlock, QWidget* buttons, QWidget* divider, QWidget* latest,
                    QWidget* parent)
        : WidthLayoutWidget(parent),
          m_titleBlock(titleBlock),
          m_buttons(buttons),
          m_divider(divider),
          m_latest(latest) {}

    // Applies the same rule as arrange() to the current width, so the answer matches the
    // arrangement on screen once the body has been laid out.
    bool beside() const { return dashboard_layout::serviceCardInOneRow(width()); }

protected:
    // Example in one row, width 800, buttons 300 x 46, title 60 high: the title gets 800 - 20 -
    // 300 = 480, the row is 60 high and the buttons start at y 7. Stacked, the same heights give
    // 60 + 16 + 46 = 122. A form row of 56 then puts the divider at 138 and the row at 147, for a
    // total of 203. Every step of `y` must run with `apply` false too, or the measured height
    // would differ from the placed one.
    int arrange(int width, bool apply) const override {
        int y = 0;
        if (dashboard_layout::serviceCardInOneRow(width)) {
            const int buttonsWidth = m_buttons->sizeHint().width();
            // At least 1, so that wide buttons cannot lead to measuring the title at a zero or
            // negative width.
            const int titleWidth = qMax(1, width - 20 - buttonsWidth);
            const int titleHeight = heightAt(m_titleBlock, titleWidth);
            const int buttonsHeight = heightAt(m_buttons, buttonsWidth);
            const int row = qMax(titleHeight, buttonsHeight);
            if (apply) {
                m_titleBlock->setGeometry(0, (row - titleHeight) / 2, titleWidth, titleHeight);
                m_buttons->setGeometry(width - buttonsWidth, (row - buttonsHeight) / 2,
                                       buttonsWidth, buttonsHeight);
            }
            y = row;
        } else {
            const int titleHeight = heightAt(m_titleBlock, width);
            const int buttonsHeight = heightAt(m_buttons, width);
            if (apply) {
                m_titleBlock->setGeometry(0, 0, width, titleHeight);
                m_buttons->setGeometry(0, titleHeight + 16, width, buttonsHeight);
            }
            y = titleHeight + 16 + buttonsHeight;
        }
        // isHidden() asks whether the row was hidden explicitly. isVisible() would also be false
        // while the card itself is not yet shown, and the height measured then would lack the row.
        if (!m_latest->isHidden()) {
            y += 16;
            if (apply)
                m_divider->setGeometry(0, y, width, 1);
            y += 1 + 8;
            const int latestHeight = heightAt(m_latest, width);
            if (apply)
                m_latest->setGeometry(0, y, width, latestHeight);
            y += latestHeight;
        }
        return y;
    }

private:
    QWidget* m_titleBlock;
    QWidget* m_buttons;
    QWidget* m_divider;
    QWidget* m_latest;
};

}  // namespace

// --- Latest form row ----------------------------------------------------------

ServiceFormRow::ServiceFormRow(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("dashboard-service-form-latest"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 8, 4, 8);
    row->setSpacing(14);
    // The margin of 4 and this spacer keep the strip from x 4 to 28 free for the history icon that
    // paintEvent draws there. The spacer at the end does the same for the chevron, so these
    // numbers and those in paintEvent change together.
    row->addSpacing(24);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    m_title = new ClampedLabel(QString(), 1, this);
    m_title->setObjectName(QStringLiteral("dashboard-service-form-title"));
    applyTextRole(m_title, TextRole::titleSmall);
    column->addWidget(m_title);
    m_subtitle = new ClampedLabel(QString(), 1, this);
    m_subtitle->setObjectName(QStringLiteral("dashboard-service-form-subtitle"));
    applyTextRole(m_subtitle, TextRole::bodySmall);
    column->addWidget(m_subtitle);
    row->addLayout(column, 1);
    row->addSpacing(24);
}

void ServiceFormRow::set(const QString& title, const QString& subtitle) {
    m_title->setFullText(title);
    m_subtitle->setFullText(subtitle);
    // The row paints its icons and holds its texts in child labels, so the button has no text of
    // its own for a screen reader to read.
    setAccessibleName(title);
}

void ServiceFormRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppThemeData& theme = AppTheme::current();
    if (underMouse() || hasFocus()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(theme.colorScheme.primary, 0.06));
        painter.drawRoundedRect(QRectF(rect()), 10, 10);
    }
    const QRectF left(4, (height() - 24) / 2.0, 24, 24);
    AppIcons::paint(painter, QStringLiteral("history"), left, 22, theme.colorScheme.primary);
    const QRectF right(width() - 28, (height() - 24) / 2.0, 24, 24);
    AppIcons::paint(painter, QStringLiteral("chevron_right"), right, 24, theme.palette.muted);
}

// --- Card ---------------------------------------------------------------------

ServiceWorkspaceCard::ServiceWorkspaceCard(std::function<void()> onViewAll,
                                           std::function<void()> onCreate, QWidget* parent)
    : AppCard(nullptr, QMargins(kPadding, kPadding, kPadding, kPadding), {}, std::nullopt, parent) {
    setObjectName(QStringLiteral("dashboard-service-forms"));
    const AppLocalizations& texts = AppLocalizations::of(parent);
    auto* titleBlock = new QWidget;
    auto* titleRow = new QHBoxLayout(titleBlock);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(14);
    titleRow->addWidget(new BrandIconBox(titleBlock), 0, Qt::AlignTop);
    auto* textColumn = new QVBoxLayout;
    textColumn->setSpacing(4);
    m_title = makeLabel(texts.dashboardServiceForms(), TextRole::titleMedium, titleBlock);
    m_title->setObjectName(QStringLiteral("dashboard-service-forms-title"));
    textColumn->addWidget(m_title);
    m_count = makeLabel(QString(), TextRole::bodySmall, titleBlock);
    m_count->setObjectName(QStringLiteral("dashboard-service-forms-count"));
    m_count->setWordWrap(true);
    textColumn->addWidget(m_count);
    titleRow->addLayout(textColumn, 1);

    auto* buttons = new QWidget;
    auto* flow = new WrapLayout(buttons, 12, 12);
    m_create = new AppButton(texts.dashboardCreateServiceForm(), std::move(onCreate),
                             QStringLiteral("add"), false, false, buttons);
    m_create->setObjectName(QStringLiteral("dashboard-service-forms-create"));
    // Copied, not moved, unlike `onCreate`: the row's click handler below captures the same
    // function.
    m_viewAll = new AppButton(texts.dashboardServiceFormsViewAll(), onViewAll,
                              QStringLiteral("arrow_forward"), false, true, buttons);
    m_viewAll->setObjectName(QStringLiteral("dashboard-service-forms-view-all"));
    flow->addWidget(m_create);
    flow->addWidget(m_viewAll);

    m_divider = new DashboardDivider(nullptr);
    m_latest = new ServiceFormRow;
    connect(m_latest, &QAbstractButton::clicked, this, [onViewAll] {
        runAction([&] {
            // Calling an empty std::function throws, so a card built without this action ignores
            // the tap.
            if (onViewAll)
                onViewAll();
        });
    });
    m_body = new ServiceCardBody(titleBlock, buttons, m_divider, m_latest, nullptr);
    // The parts were created without a parent, and the body's constructor merely stores their
    // pointers. This makes them its children, so that they are drawn inside it, placed in its
    // coordinates and deleted with it.
    for (QWidget* part : {titleBlock, buttons, m_divider, static_cast<QWidget*>(m_latest)})
        part->setParent(m_body);
    setChild(m_body);
    // Puts the card in its state without forms: a count of 0, divider and row hidden. It has to
    // come last, as it uses the count label, the row and the body.
    setForms({}, QString(), QTimeZone::utc());
}

bool ServiceWorkspaceCard::buttonsBeside() const {
    // The cast holds because the constructor is the one place that sets m_body, and it puts a
    // ServiceCardBody there. The member is a plain QWidget since that type is local to this
    // source.
    return static_cast<ServiceCardBody*>(m_body)->beside();
}

void ServiceWorkspaceCard::setForms(const QList<ServiceForm>& forms, const QString& localeTag,
                                    const QTimeZone& zone) {
    const AppLocalizations& texts = AppLocalizations::of(this);
    m_count->setText(texts.dashboardServiceFormsCount().arg(forms.size()));
    const bool any = !forms.isEmpty();
    m_divider->setVisible(any);
    m_latest->setVisible(any);
    if (any) {
        // Takes the first entry as the newest without sorting, so the caller's order decides which
        // form is shown.
        const ServiceForm& newest = forms.first();
        m_latest->set(
            newest.title,
            newest.customerName + QStringLiteral(" · ") +
                formatDateSkeleton(newest.serviceDate, QStringLiteral("yMMMd"), localeTag, zone));
    }
    // Showing or hiding the row changes the body's height, so the layout around it has to ask for
    // it again. This follows the visibility changes because arrange() reads them.
    m_body->updateGeometry();
}

}  // namespace dorvane::app
