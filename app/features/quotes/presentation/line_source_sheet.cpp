/*
 * Shows two rows, one per LineSource value, and answers the one chosen. Each row is a hand-made
 * button: it paints its own highlight and handles mouse and keys itself. Choosing closes the
 * surrounding overlay with the row's source, which resumes the coroutine waiting in show(). The
 * sheet itself keeps no state and needs no signals between it and its rows.
 */
#include "app/features/quotes/presentation/line_source_sheet.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "app/core/design_system/app_bottom_sheet.h"
#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_text.h"
#include "app/core/localization/app_localizations.h"
#include "app/core/theme/app_theme.h"

namespace dorvane::app {

namespace {

// One choice of the sheet: an icon, a title, a subtitle and a chevron; the
// whole row closes the sheet with its source.
class SourceRow : public QWidget {
public:
    // Sets up what a plain QWidget lacks as a button: keyboard focus, a hand cursor, hover updates
    // and an accessible name.
    SourceRow(const QString& name, const QString& icon, const QString& title,
              const QString& subtitle, LineSource source, QWidget* parent)
        : QWidget(parent), m_source(source) {
        setObjectName(name);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        // Makes Qt repaint the row when the pointer enters or leaves; paintEvent depends on that
        // to add and remove the highlight.
        setAttribute(Qt::WA_Hover);
        setAccessibleName(title);
        const ColorScheme& scheme = AppTheme::current().colorScheme;
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(16, 12, 12, 12);
        row->setSpacing(14);
        auto* iconLabel = new AppIconLabel(icon, 26, this);
        iconLabel->setColor(scheme.primary);
        row->addWidget(iconLabel);
        auto* column = new QVBoxLayout;
        column->setSpacing(2);
        column->addWidget(makeLabel(title, TextRole::titleMedium, this));
        QLabel* sub = makeLabel(subtitle, TextRole::bodySmall, this);
        sub->setWordWrap(true);
        column->addWidget(sub);
        // The text column takes all spare width, which pushes the chevron to the right edge.
        row->addLayout(column, 1);
        auto* chevron = new AppIconLabel(QStringLiteral("chevron_right"), 24, this);
        chevron->setColor(AppTheme::current().palette.muted);
        row->addWidget(chevron);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // Keyboard focus gets the same highlight as hovering, so the row that Enter would choose
        // is visible.
        if (!underMouse() && !hasFocus())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(AppTheme::current().colorScheme.primary, 0.06));
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Acts on release, and only inside the row, so a press can be called off by dragging away
        // before letting go.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            choose();
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
            event->key() == Qt::Key_Enter) {
            // Returning here keeps a handled key from travelling on to the parent widgets.
            choose();
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    // Common end of the mouse and key paths. It does nothing when the row is not inside an
    // overlay.
    void choose() {
        if (AppOverlay* overlay = AppOverlay::of(this))
            overlay->close(m_source);
    }

    // Handed to close() as a LineSource, the type that show() reads back with resultAs.
    LineSource m_source;
};

}  // namespace

// Texts come from the parent's localizations, which is why show() passes the anchor as parent.
LineSourceSheet::LineSourceSheet(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("line-source-sheet"));
    const AppLocalizations& texts = AppLocalizations::of(parent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 0, 12, 20);
    column->setSpacing(4);
    column->addWidget(
        new SourceRow(QStringLiteral("line-source-catalogue"), QStringLiteral("inventory_2"),
                      texts.quoteEditorChooseFromCatalogue(), texts.quoteEditorCatalogueSubtitle(),
                      LineSource::catalogue, this));
    column->addWidget(new SourceRow(QStringLiteral("line-source-custom"),
                                    QStringLiteral("edit_note"), texts.quoteEditorAddCustomItem(),
                                    texts.quoteEditorCustomItemSubtitle(), LineSource::custom,
                                    this));
}

QCoro::Task<std::optional<LineSource>> LineSourceSheet::show(QWidget* anchor) {
    BottomSheetOptions options;
    options.objectName = QStringLiteral("line-source-sheet-overlay");
    AppBottomSheet* sheet = AppBottomSheet::show(anchor, new LineSourceSheet(anchor), options);
    // Waits for the sheet to close; dismissing it yields an empty optional.
    co_return co_await sheet->resultAs<LineSource>();
}

}  // namespace dorvane::app
