/*
 * Presents the quote designs as selectable cards in a dialog and answers the id of the selected
 * one. A tap on a card reaches select(), which keeps the choice in m_selection and marks the
 * matching card across the grids. The buttons go through close(), which hands the answer to the
 * overlay around the content, and showPdfTemplatePicker() awaits it there. The card grids and the
 * footer's button row place their children by hand and report a height for a given width, so that
 * the layouts around them can make room for wrapped lines.
 */
#include "app/features/settings/presentation/pdf_template_picker_dialog.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "app/core/design_system/app_dialog.h"
#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_text.h"
#include "app/core/localization/app_localizations.h"
#include "app/core/theme/app_theme.h"
#include "app/features/settings/domain/settings_texts.h"
#include "app/features/settings/domain/template_presentation.h"
#include "app/features/settings/presentation/template_card.h"

namespace dorvane::app {

namespace {

// The picker's window: 16 px from the window's sides and 20 from its top
// and bottom, at most 980 x 780; the header, body and footer bring their
// own margins.
class PickerOverlay : public AppDialog {
public:
    // A virtual call made while the base is being constructed does not reach this class, so
    // layoutPanel() is called here, after the panel's own margins are gone.
    PickerOverlay(QWidget* anchor, QWidget* content) : AppDialog(anchor, content, options()) {
        m_panel->layout()->setContentsMargins(0, 0, 0, 0);
        layoutPanel();
    }

protected:
    void layoutPanel() override {
        // In a window of 1200 x 700 the area is 1168 x 660 and the panel becomes 980 x 660. The
        // lower bound of 0 keeps the size from going negative in a window smaller than the
        // margins.
        const QRect area = rect().adjusted(16, 20, -16, -20);
        const int width = qMax(0, qMin(PdfTemplatePickerDialog::kMaxWidth, area.width()));
        const int height = qMax(0, qMin(PdfTemplatePickerDialog::kMaxHeight, area.height()));
        // QRect::center() rounds down, since the right edge is the left plus the width minus 1;
        // adding 1 makes up for it. At 1200 px the centre is 599, so a panel of 980 starts at 599
        // - 490 + 1 = 110 and leaves 110 px on both sides.
        m_panel->setGeometry(
            QRect(QPoint(rect().center().x() - width / 2 + 1, rect().center().y() - height / 2 + 1),
                  QSize(width, height)));
        update();
    }

private:
    static DialogOptions options() {
        DialogOptions o;
        o.maxWidth = PdfTemplatePickerDialog::kMaxWidth;
        o.objectName = QStringLiteral("pdf-template-picker");
        return o;
    }
};

// The line has no parent yet; the layout it is added to takes it over.
QFrame* divider() {
    auto* line = new QFrame;
    line->setProperty("divider", true);
    line->setFixedHeight(1);
    return line;
}

// A small square tile with an icon on the primary colour's tint.
class IconTile : public QWidget {
public:
    explicit IconTile(QString icon) : m_icon(std::move(icon)) { setFixedSize(44, 44); }

protected:
    void paintEvent(QPaintEvent*) override {
        // The colours are looked up at each paint and not stored, so a repaint picks up the theme
        // of that moment.
        const ColorScheme& scheme = AppTheme::current().colorScheme;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(scheme.primaryContainer);
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
        AppIcons::paint(painter, m_icon, QRectF(rect()), 24, scheme.onPrimaryContainer);
    }

private:
    QString m_icon;
};

// Buttons aligned to the end that go under one another when the row is
// too short for them side by side.
class WrappingButtons : public QWidget {
public:
    // Makes itself the parent of the buttons, which therefore may be passed in without one. No
    // layout is involved: place() both measures and positions them, so the reported height and the
    // real arrangement come from the same arithmetic.
    explicit WrappingButtons(QList<QPushButton*> buttons) : m_buttons(std::move(buttons)) {
        for (QPushButton* b : m_buttons)
            b->setParent(this);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return place(width, false); }
    QSize sizeHint() const override {
        int w = 0;
        int h = 0;
        for (QPushButton* b : m_buttons) {
            // A gap is counted for the last button too, so the hint is 8 px wider than the single
            // row in place() needs.
            w += b->sizeHint().width() + kGap;
            h = qMax(h, b->sizeHint().height());
        }
        return QSize(w, h);
    }

protected:
    void resizeEvent(QResizeEvent*) override { place(width(), true); }

private:
    static constexpr int kGap = 8;

    int place(int width, bool move) const {
        // Starting one gap below zero cancels the gap that the loop adds for the last button:
        // widths of 100 and 140 give -8 + 108 + 148 = 248. With 300 px available the row starts at
        // x = 52 and ends exactly at 300. Without buttons the total stays negative and the height
        // is 0.
        int total = -kGap;
        int height = 0;
        for (QPushButton* b : m_buttons) {
            total += b->sizeHint().width() + kGap;
            height = qMax(height, b->sizeHint().height());
        }
        if (total <= width) {
            int x = width - total;
            for (QPushButton* b : m_buttons) {
                if (move)
                    b->setGeometry(x, 0, b->sizeHint().width(), height);
                x += b->sizeHint().width() + kGap;
            }
            return height;
        }
        // Stacked in list order, aligned to the right, with a button wider than the row cut down
        // to its width. Two buttons 36 px high bring y to 88, and taking off the trailing gap
        // gives a height of 80.
        int y = 0;
        for (QPushButton* b : m_buttons) {
            const int w = qMin(width, b->sizeHint().width());
            if (move)
                b->setGeometry(width - w, y, w, b->sizeHint().height());
            y += b->sizeHint().height() + kGap;
        }
        return y - kGap;
    }

    QList<QPushButton*> m_buttons;
};

}  // namespace

// --- TemplateGrid ---

TemplateGrid::TemplateGrid(QList<TemplateCard*> cards, QWidget* parent)
    : QWidget(parent), m_cards(std::move(cards)) {
    setObjectName(QStringLiteral("template-grid"));
    // The grid owns its cards as their parent and positions them itself in resizeEvent().
    for (TemplateCard* card : m_cards)
        card->setParent(this);
    // Its height follows its width (heightForWidth).
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int TemplateGrid::columns() const {
    return template_grid::columns(width());
}

double TemplateGrid::cardWidth() const {
    return template_grid::cardWidth(width(), columns());
}

// Works from the width passed in and not from the current one, because layouts ask about widths
// the grid does not have yet; columns() and cardWidth() would answer for the present size.
int TemplateGrid::heightForWidth(int width) const {
    const int cols = template_grid::columns(width);
    const double cardWidth = template_grid::cardWidth(width, cols);
    // Rounds up, so that a partly filled last line counts: 7 cards in 3 columns give (7 + 2) / 3 =
    // 3 lines.
    const int lines = (int(m_cards.size()) + cols - 1) / cols;
    // The first card's height stands for every line, which relies on the cards being equally high
    // at the same width.
    const int cardHeight = m_cards.isEmpty() ? 0 : m_cards.first()->heightForWidth(int(cardWidth));
    return lines * cardHeight + qMax(0, lines - 1) * int(template_grid::kSpacing);
}

QSize TemplateGrid::sizeHint() const {
    // 760 px is the narrowest width that still gives three columns.
    return QSize(760, heightForWidth(760));
}

void TemplateGrid::resizeEvent(QResizeEvent*) {
    const int cols = columns();
    const double w = cardWidth();
    for (qsizetype i = 0; i < m_cards.size(); ++i) {
        const int column = int(i % cols);
        const int line = int(i / cols);
        const int h = m_cards[i]->heightForWidth(int(w));
        // Both edges are rounded down separately, not the width, so that fractions do not add up
        // along a line. At 501 px in two columns a card is 243.5 px wide: the first spans 0 to 243
        // and the second 257 to 501, the end of the grid.
        const double x = column * (w + template_grid::kSpacing);
        m_cards[i]->setGeometry(int(std::floor(x)), line * (h + int(template_grid::kSpacing)),
                                int(std::floor(x + w)) - int(std::floor(x)), h);
    }
}

// --- PdfTemplatePickerDialog ---

PdfTemplatePickerDialog::PdfTemplatePickerDialog(PdfQuoteTemplate initialTemplate, QWidget* parent)
    : QWidget(parent), m_initialTemplate(initialTemplate), m_selection(initialTemplate) {
    setObjectName(QStringLiteral("PdfTemplatePickerDialog"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Header.
    auto* header = new QWidget(this);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(20, 16, 12, 16);
    headerRow->setSpacing(14);
    headerRow->addWidget(new IconTile(QStringLiteral("auto_awesome")), 0, Qt::AlignTop);
    auto* headerTexts = new QVBoxLayout;
    headerTexts->setSpacing(4);
    QLabel* title = makeLabel(SettingsTexts::pickerTitle(), TextRole::titleLarge, header);
    title->setObjectName(QStringLiteral("picker-title"));
    QFont bold = title->font();
    bold.setWeight(QFont::Bold);
    title->setFont(bold);
    title->setWordWrap(true);
    headerTexts->addWidget(title);
    QLabel* lead = makeLabel(SettingsTexts::pickerLead(), TextRole::bodySmall, header);
    lead->setWordWrap(true);
    headerTexts->addWidget(lead);
    headerRow->addLayout(headerTexts, 1);
    m_close = new QToolButton(header);
    m_close->setObjectName(QStringLiteral("picker-close"));
    m_close->setIcon(
        AppIcons::icon(QStringLiteral("close"), AppTheme::current().colorScheme.onSurface));
    m_close->setIconSize(QSize(24, 24));
    m_close->setFixedSize(40, 40);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setToolTip(AppLocalizations::of(this).settingsCloseTooltip());
    // An empty answer tells the caller that nothing was chosen, so the stored design stays as it
    // is.
    connect(m_close, &QToolButton::clicked, this, [this] { close(std::nullopt); });
    headerRow->addWidget(m_close, 0, Qt::AlignTop);
    column->addWidget(header);
    column->addWidget(divider());

    // Body: the three groups.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("picker-body"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget;
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(16, 16, 16, 16);
    bodyColumn->setSpacing(0);
    bool first = true;
    for (const TemplateGroup& group : templateGroups()) {
        if (!first)
            bodyColumn->addSpacing(24);
        first = false;
        bodyColumn->addWidget(sectionTitle(group.title, group.sentence));
        bodyColumn->addSpacing(12);
        QList<TemplateCard*> cards;
        for (const PdfQuoteTemplate design : group.designs) {
            // The design is captured by value, because the loop variable is gone by the time a
            // card is tapped.
            cards << new TemplateCard(TemplatePresentation::of(design), design == m_selection,
                                      [this, design] { select(design); });
        }
        auto* grid = new TemplateGrid(cards, body);
        // Kept in display order, since cards() and through it select() reach the cards by way of
        // this list.
        m_grids << grid;
        bodyColumn->addWidget(grid);
    }
    // Takes up spare height, so that the groups stay at the top of a tall body.
    bodyColumn->addStretch(1);
    scroll->setWidget(body);
    // The body alone has a stretch factor in this column: it absorbs changes of height and
    // scrolls, while the header and footer stay in view.
    column->addWidget(scroll, 1);
    column->addWidget(divider());

    // Footer: the note and the buttons.
    auto* footer = new QWidget(this);
    auto* footerColumn = new QVBoxLayout(footer);
    footerColumn->setContentsMargins(20, 12, 20, 16);
    footerColumn->setSpacing(10);
    auto* note = new QHBoxLayout;
    note->setSpacing(8);
    auto* verified = new AppIconLabel(QStringLiteral("verified"), 18, footer);
    verified->setColor(AppTheme::current().colorScheme.primary);
    note->addWidget(verified, 0, Qt::AlignTop);
    QLabel* noteText = makeLabel(SettingsTexts::pickerNote(), TextRole::bodySmall, footer);
    noteText->setObjectName(QStringLiteral("picker-note"));
    noteText->setWordWrap(true);
    note->addWidget(noteText, 1);
    footerColumn->addLayout(note);
    auto* cancel = new QPushButton(SettingsTexts::cancel());
    cancel->setObjectName(QStringLiteral("picker-cancel"));
    cancel->setProperty("variant", "text");
    connect(cancel, &QPushButton::clicked, this, [this] { close(std::nullopt); });
    auto* use = new QPushButton(SettingsTexts::useTemplate());
    use->setObjectName(QStringLiteral("picker-use"));
    use->setIcon(
        AppIcons::icon(QStringLiteral("check"), AppTheme::current().colorScheme.onPrimary, 18));
    // The selection is read at the click, so it is the latest one passed to select().
    connect(use, &QPushButton::clicked, this, [this] { close(m_selection.id()); });
    footerColumn->addWidget(new WrappingButtons({cancel, use}));
    column->addWidget(footer);
}

QWidget* PdfTemplatePickerDialog::sectionTitle(const QString& title, const QString& sentence) {
    auto* box = new QWidget;
    auto* texts = new QVBoxLayout(box);
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(4);
    QLabel* heading = makeLabel(title, TextRole::titleLarge, box);
    heading->setObjectName(QStringLiteral("picker-section-title"));
    heading->setWordWrap(true);
    texts->addWidget(heading);
    QLabel* line = makeLabel(sentence, TextRole::bodySmall, box);
    line->setObjectName(QStringLiteral("picker-section-sentence"));
    line->setWordWrap(true);
    texts->addWidget(line);
    return box;
}

QList<TemplateCard*> PdfTemplatePickerDialog::cards() const {
    QList<TemplateCard*> all;
    for (TemplateGrid* grid : m_grids)
        all << grid->cards();
    return all;
}

// Marks and unmarks in one pass by comparing designs, which leaves one card selected as long as a
// design appears on a single card. Choosing the current design again changes nothing.
void PdfTemplatePickerDialog::select(PdfQuoteTemplate pdfTemplate) {
    m_selection = pdfTemplate;
    for (TemplateCard* card : cards())
        card->setSelected(card->presentation().pdfTemplate == pdfTemplate);
}

void PdfTemplatePickerDialog::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The tooltip was fetched as finished text when the button was built, so a change of language
    // has to fetch it again.
    if (event->type() == QEvent::LocaleChange)
        m_close->setToolTip(AppLocalizations::of(this).settingsCloseTooltip());
}

// Outside an overlay there is nobody to answer, and the call does nothing. The two forms of the
// overlay's close() keep an answered id apart from a dismissal.
void PdfTemplatePickerDialog::close(std::optional<QString> answer) {
    AppOverlay* overlay = AppOverlay::of(this);
    if (!overlay)
        return;
    if (answer)
        overlay->close(*answer);
    else
        overlay->close();
}

QCoro::Task<std::optional<QString>> showPdfTemplatePicker(QWidget* page, QString currentId) {
    auto* content = new PdfTemplatePickerDialog(PdfQuoteTemplate::fromId(currentId));
    auto* overlay = new PickerOverlay(page, content);
    // The type asked for must match the QString that close() passes on.
    co_return co_await overlay->resultAs<QString>();
}

}  // namespace dorvane::app
