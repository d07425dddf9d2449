/*
 * Builds the quote editing page in code and keeps it in step with one shared editor state. The
 * widgets are created once, when the provider container is first found. From then on user actions
 * and provider snapshots change the state, and refresh() copies that state into the widgets. The
 * flows that open sheets, dialogs or a save are coroutines, and those that touch the screen after
 * waiting check a ScreenGuard first, because the screen may be gone by then. A successful save
 * leaves through finish(), which hands the quote to the close callback or, without one, to the
 * router.
 */
#include "app/features/quotes/presentation/quote_editor_screen.h"

#include <QDebug>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/core/data/image_address_reader.h"
#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_text.h"
#include "app/core/design_system/components/app_button.h"
#include "app/core/design_system/components/app_card.h"
#include "app/core/design_system/components/app_search_bar.h"
#include "app/core/design_system/components/app_section_header.h"
#include "app/core/design_system/date_picker_dialog.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/design_system/snack_bar.h"
#include "app/core/design_system/wrap_layout.h"
#include "app/core/errors/app_errors.h"
#include "app/core/localization/app_localizations.h"
#include "app/core/localization/date_formats.h"
#include "app/core/money/money.h"
#include "app/core/services/analytics_service.h"
#include "app/core/services/providers.h"
#include "app/core/theme/app_theme.h"
#include "app/features/customers/application/customers_providers.h"
#include "app/features/products/application/products_providers.h"
#include "app/features/quotes/application/quote_editor_save.h"
#include "app/features/quotes/application/quotes_providers.h"
#include "app/features/quotes/domain/quote_editor_rules.h"
#include "app/features/quotes/domain/quote_editor_state.h"
#include "app/features/quotes/presentation/customer_picker_sheet.h"
#include "app/features/quotes/presentation/editor_field.h"
#include "app/features/quotes/presentation/item_dialogs.h"
#include "app/features/quotes/presentation/line_source_sheet.h"
#include "app/features/quotes/presentation/product_picker_sheet.h"
#include "app/features/quotes/presentation/quote_editor_components.h"
#include "platform/router/router.h"
#include "platform/state/placed_watcher.h"
#include "platform/state/provider_watcher.h"
#include "platform/storage/firebase_storage.h"

namespace dorvane::app {

namespace {

// The voice banner speaks Turkish in every language.
const QString kVoiceTitle = QStringLiteral("Konuşarak teklif oluştur");
const QString kVoiceLine = QStringLiteral("Teklif yazmak yerine Dorvane’ya söyle.");
const QString kVoiceStart = QStringLiteral("Başlat");

// In days. refresh() compares chip i with entry i of this array, so the chips have to be created
// in this order and in the same number.
constexpr int kValidityChoices[] = {7, 14, 30, 45, 60};
// In whole percent, while the state keeps basis points: 20 here is 2000 there. Chips and entries
// are paired by position, as for the validity.
constexpr int kTaxChoices[] = {0, 1, 5, 10, 20};
constexpr int kColumnMaxWidth = 860;
// Counted in days from today, so the date dialog reaches roughly ten years ahead.
constexpr qint64 kLastSelectableDay = 3650;

// The bar below the scrolling column: the surface with a line above it.
class BottomBar : public QWidget {
public:
    explicit BottomBar(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("quote-editor-bottom-bar"));
    }

protected:
    // The surface goes down first and the one pixel line over its top row; the other way round the
    // surface would cover the line. Colours are read from the theme at painting time, so a repaint
    // is enough after a theme change.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const AppThemeData& theme = AppTheme::current();
        painter.fillRect(rect(), theme.palette.surface);
        painter.fillRect(QRect(0, 0, width(), 1), theme.palette.divider);
    }
};

// The microphone in a round primary badge.
class MicBadge : public QWidget {
public:
    explicit MicBadge(QWidget* parent) : QWidget(parent) { setFixedSize(44, 44); }

protected:
    // The widget is fixed at 44 by 44, so the ellipse drawn in its rectangle is a circle, with the
    // 24 pixel icon painted over it.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const ColorScheme& scheme = AppTheme::current().colorScheme;
        painter.setPen(Qt::NoPen);
        painter.setBrush(scheme.primary);
        painter.drawEllipse(QRectF(rect()));
        AppIcons::paint(painter, QStringLiteral("mic"), QRectF(rect()), 24, scheme.onPrimary);
    }
};

// The tinted box the lines card shows while there are no lines.
class EmptyItemsBox : public QWidget {
public:
    EmptyItemsBox(const QString& text, QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("quote-items-empty"));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(16, 18, 16, 18);
        row->setSpacing(12);
        auto* icon = new AppIconLabel(QStringLiteral("inventory_2"), 24, this);
        icon->setColor(AppTheme::current().colorScheme.primary);
        row->addWidget(icon);
        QLabel* label = makeLabel(text, TextRole::bodyMedium, this);
        label->setProperty("role", "variant");
        label->setWordWrap(true);
        row->addWidget(label, 1);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(AppTheme::current().colorScheme.primary, 0.06));
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
    }
};

// The scrolling page: as wide as the viewport and as tall as its content
// needs at that width. (Left to the scroll area, a page whose height depends
// on its width came out as wide as the area with its scroll bar, and the
// bar covered the cards' right edge.)
class ScrollPage : public QWidget {
public:
    explicit ScrollPage(QWidget* parent) : QWidget(parent) {}
    // Denies the dependency of height on width to the scroll area, which then only has the minimum
    // height to follow; fitHeight() works that out from the width instead.
    bool hasHeightForWidth() const override { return false; }

protected:
    // A new width can wrap labels and chips differently, so the needed height is worked out again
    // after every resize.
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        fitHeight();
    }
    // Qt sends LayoutRequest when something inside asks for new geometry, for example a line tile
    // added or an error label shown. The width stays the same then, so resizeEvent alone would
    // miss the change in height.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest)
            fitHeight();
        return QWidget::event(event);
    }

private:
    void fitHeight() {
        if (!layout())
            return;
        // The layout answers with a negative number when nothing in it depends on the width; its
        // plain minimum height is used in that case.
        const int needed = layout()->totalHeightForWidth(width());
        const int height = needed > 0 ? needed : layout()->totalMinimumSize().height();
        // Setting the minimum height can itself cause another resize or layout request. Writing it
        // only when it differs lets that chain end after the height has settled.
        if (minimumHeight() != height)
            setMinimumHeight(height);
    }
};

// Gives back two things: the body as the result and its new vertical layout through `layout`,
// which must not be null. The callers here pass no parent, because the body is handed to a card
// afterwards.
QWidget* cardBody(QWidget* parent, QVBoxLayout** layout, int spacing = 14) {
    auto* body = new QWidget(parent);
    *layout = new QVBoxLayout(body);
    (*layout)->setContentsMargins(0, 0, 0, 0);
    (*layout)->setSpacing(spacing);
    return body;
}

// The outer optional is empty while the provider has no value, the inner one when its value is "no
// organisation". Callers treat both alike, so they become one empty optional.
std::optional<Organization> flatten(const std::optional<std::optional<Organization>>& value) {
    return value && *value ? **value : std::optional<Organization>();
}

}  // namespace

// Only stores its arguments and starts the watcher; no child widgets or state exist until the
// watcher's callback has run. Methods that can be called earlier therefore test m_state or a
// widget pointer first.
QuoteEditorScreen::QuoteEditorScreen(std::optional<Quote> quote, QuoteEditorLinks links,
                                     QWidget* parent)
    : QWidget(parent), m_quote(std::move(quote)), m_links(std::move(links)) {
    setObjectName(QStringLiteral("QuoteEditorScreen"));
    // Made before it is placed under the app root: it sets itself up once
    // it finds the provider container, then follows what it watches.
    new platform::PlacedWatcher(this, [this](platform::ProviderWatcher& watcher) {
        // The callback runs again when watched data changes. The state is created just the first
        // time, so what the user has typed survives later snapshots, and it must exist before
        // rebuild(), which dereferences it.
        if (!m_state)
            setUp(watcher.container());
        rebuild(watcher);
    });
}

QuoteEditorScreen::~QuoteEditorScreen() = default;

// Can be called before or after the widgets exist. Before, there is no button to show yet, and the
// later refresh() makes it visible because m_onClose is set.
void QuoteEditorScreen::setOnClose(std::function<void(std::optional<Quote>)> onClose) {
    m_onClose = std::move(onClose);
    if (m_backButton)
        m_backButton->setVisible(true);
}

// The order matters: now() needs the clock, the state needs now(), and build() fills its fields
// from the state. Defaults go in before build() so that the fields start out with them.
void QuoteEditorScreen::setUp(platform::ProviderContainer& container) {
    m_container = &container;
    m_clock = container.read(clockProvider);
    m_state = std::make_shared<QuoteEditorState>(m_quote, now());
    // An existing quote keeps the values it was saved with; only a new one takes the
    // organisation's defaults. When the organisation has not loaded yet, rebuild() applies them
    // later.
    if (!m_quote) {
        if (const auto organization = flatten(container.read(organizationProvider).valueOrNull()))
            m_state->applyDefaults(*organization, now());
    }
    build();
    // Set up while being shown (placed under the root only then): its parts
    // are shown with it.
    if (isVisible()) {
        // Qt does not show children added to a widget that is already visible. Only direct
        // children are shown explicitly: deeper ones appear with their parents, while those hidden
        // on purpose, such as the customer error, stay hidden.
        for (QWidget* part : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            part->show();
    }
}

QDateTime QuoteEditorScreen::now() const {
    return m_clock.currentTime();
}

QString QuoteEditorScreen::localeTag() const {
    return locale().bcp47Name();
}

// Once there is a state, it decides, with the organisation as input. Before that an edited quote
// answers with its own currency and a new one with USD.
QString QuoteEditorScreen::displayCurrency() const {
    return m_state ? m_state->displayCurrency(m_organization)
                   : (m_quote ? m_quote->currency : QStringLiteral("USD"));
}

QString QuoteEditorScreen::formatAmount(qint64 minor) const {
    return Money{minor, displayCurrency()}.format(localeTag());
}

// Runs once, from setUp(), and relies on m_state and m_container being set. It creates the widgets
// and connects them; texts that depend on changing data stay empty here and are filled by the
// refresh() that follows in rebuild().
void QuoteEditorScreen::build() {
    const AppLocalizations& t = AppLocalizations::of(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // App bar.
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("quote-editor-app-bar"));
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 8, 16, 8);
    barRow->setSpacing(8);
    m_backButton = new QToolButton(bar);
    m_backButton->setObjectName(QStringLiteral("quote-editor-back"));
    m_backButton->setIconSize(QSize(24, 24));
    m_backButton->setToolTip(t.quoteEditorBack());
    m_backButton->setAccessibleName(t.quoteEditorBack());
    // Leaving by the back button passes on an empty optional, which tells the receiver that
    // nothing was saved.
    connect(m_backButton, &QToolButton::clicked, this, [this] { finish(std::nullopt); });
    barRow->addWidget(m_backButton);
    const QString title = m_quote ? t.quoteEditorEdit() + QStringLiteral(" · ") + m_quote->number
                                  : t.quoteEditorNewTitle();
    auto* titleLabel = new ElidedLabel(title, bar);
    titleLabel->setObjectName(QStringLiteral("quote-editor-title"));
    applyTextRole(titleLabel, TextRole::titleLarge);
    barRow->addWidget(titleLabel, 1);
    m_saveButton = new QPushButton(m_quote ? t.quoteEditorSave() : t.quoteEditorSaveDraft(), bar);
    m_saveButton->setObjectName(QStringLiteral("quote-editor-save"));
    m_saveButton->setProperty("variant", "text");
    connect(m_saveButton, &QPushButton::clicked, this,
            [this] { runDetached(save(false), QStringLiteral("Quote save failed: ")); });
    barRow->addWidget(m_saveButton);
    outer->addWidget(bar);

    // The scrolling column, centred and at most 860 wide.
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("quote-editor-scroll"));
    // Lets the page take the viewport's width. Its height comes from the minimum that ScrollPage
    // sets, which is what makes the area scroll.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The column is always taller than the window (it ends in 150 of room
    // for the bottom bar); a bar that stays keeps the page's width steady.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* page = new ScrollPage(m_scroll);
    auto* centre = new QHBoxLayout(page);
    centre->setContentsMargins(0, 0, 0, 0);
    // The two zero stretches take up only what the column cannot use. In a viewport 1000 wide the
    // column stops at 860 and the remaining 140 is split into 70 on either side; below 860 the
    // column takes the full width.
    centre->addStretch(0);
    m_column = new QWidget(page);
    m_column->setObjectName(QStringLiteral("quote-editor-column"));
    m_column->setMaximumWidth(kColumnMaxWidth);
    m_column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(m_column);
    column->setContentsMargins(20, 8, 20, 150);
    column->setSpacing(16);
    centre->addWidget(m_column, 1);
    centre->addStretch(0);
    m_scroll->setWidget(page);
    outer->addWidget(m_scroll, 1);

    // Each section is a card of the column around its body.
    const auto addCard = [column](QWidget* body, const QString& name) {
        // Cards stand in the column in the order of these calls. The voice banner and the summary
        // are made by hand instead, because they need their own margins and are kept in members
        // for recolouring.
        auto* card = new AppCard(body);
        card->setObjectName(name);
        column->addWidget(card);
    };

    m_progress = new EditorProgress(5, m_column);
    column->addWidget(m_progress);

    // Voice banner.
    {
        auto* body = new QWidget;
        auto* row = new QHBoxLayout(body);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(14);
        row->addWidget(new MicBadge(body));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        // The title wraps too: with the button beside it, it decides how
        // narrow a window the banner fits.
        QLabel* title = makeLabel(kVoiceTitle, TextRole::titleMedium, body);
        title->setWordWrap(true);
        texts->addWidget(title);
        QLabel* line = makeLabel(kVoiceLine, TextRole::bodySmall, body);
        line->setWordWrap(true);
        texts->addWidget(line);
        row->addLayout(texts, 1);
        m_voiceButton = makeTonalButton(kVoiceStart, QStringLiteral("auto_awesome"), body);
        m_voiceButton->setObjectName(QStringLiteral("voice-quote-button"));
        connect(m_voiceButton, &QPushButton::clicked, this,
                [this] { runDetached(openVoiceQuote(), QStringLiteral("Voice quote failed: ")); });
        row->addWidget(m_voiceButton);
        m_voiceBanner = new AppCard(body, QMargins(16, 14, 16, 14));
        m_voiceBanner->setObjectName(QStringLiteral("voice-quote-banner"));
        // Without the voice sheet linked in there is nothing to start.
        m_voiceBanner->setVisible(static_cast<bool>(m_links.openVoiceQuote));
        column->addWidget(m_voiceBanner);
    }

    // 1. Customer.
    {
        QVBoxLayout* layout = nullptr;
        QWidget* body = cardBody(nullptr, &layout, 12);
        layout->addWidget(new SectionLabel(QStringLiteral("1"), t.quoteEditorCustomers(),
                                           QStringLiteral("person"), body));
        m_customerSelector = new CustomerSelector(
            [this] { runDetached(pickCustomer(), QStringLiteral("Customer choice failed: ")); },
            body);
        layout->addWidget(m_customerSelector);
        // Starts empty and hidden; validateForm() gives it its text and shows it when a save is
        // tried without a customer.
        m_customerError = makeLabel(QString(), TextRole::bodySmall, body);
        m_customerError->setObjectName(QStringLiteral("customer-field-error"));
        m_customerError->setProperty("muted", false);
        m_customerError->setProperty("role", "error");
        m_customerError->hide();
        layout->addWidget(m_customerError);
        addCard(body, QStringLiteral("quote-customer-card"));
    }

    // 2. Quote details with the validity.
    {
        QVBoxLayout* layout = nullptr;
        QWidget* body = cardBody(nullptr, &layout, 14);
        layout->addWidget(new SectionLabel(QStringLiteral("2"), t.quoteEditorQuoteDetails(),
                                           QStringLiteral("description"), body));
        m_titleField = new EditorField(t.quoteEditorQuoteTitle(),
                                       QStringLiteral("quote-title-field"), 1, QString(), body);
        // Runs when validateForm() asks the field to validate. The localizations are looked up
        // inside the call, so the message is in the language in force at that moment.
        m_titleField->setValidator([this](const QString& text) {
            return validateRequired(text, AppLocalizations::of(this));
        });
        // Filled before the signal is connected, so the starting text does not travel back into
        // the state as if the user had typed it.
        m_titleField->setText(m_state->title);
        // Writes to the state without a refresh, since nothing else on the screen is derived from
        // the title. Notes and payment terms are handled the same way.
        connect(m_titleField, &EditorField::textChanged, this,
                [this](const QString& text) { m_state->title = text; });
        layout->addWidget(m_titleField);

        layout->addSpacing(4);
        layout->addWidget(makeLabel(t.quoteEditorValidityTitle(), TextRole::titleMedium, body));
        QLabel* subtitle = makeLabel(t.quoteEditorValiditySubtitle(), TextRole::bodySmall, body);
        subtitle->setWordWrap(true);
        layout->addWidget(subtitle);
        auto* chips = new QWidget(body);
        auto* wrap = new WrapLayout(chips, 8);
        for (const int days : kValidityChoices) {
            auto* chip = new ChoiceChip(t.quoteEditorValidityDays().arg(days), chips);
            chip->setObjectName(QStringLiteral("validity-%1").arg(days));
            // `days` is captured by value, since the loop variable is gone when the click comes.
            // The click changes the state, and the refresh then sets the selection of all validity
            // chips from it, not from the click itself.
            connect(chip, &QPushButton::clicked, this, [this, days] { setValidityDays(days); });
            wrap->addWidget(chip);
            m_validityChips.append(chip);
        }
        layout->addWidget(chips);

        auto* box = new TapBox(
            [this] {
                runDetached(chooseValidityDate(), QStringLiteral("Validity date choice failed: "));
            },
            body);
        box->setObjectName(QStringLiteral("validity-custom-date"));
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(14, 12, 14, 12);
        row->setSpacing(12);
        m_calendarIcon = new AppIconLabel(QStringLiteral("calendar_today"), 22, box);
        row->addWidget(m_calendarIcon);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(makeLabel(t.quoteEditorValidUntilCaption(), TextRole::bodySmall, box));
        // Left empty here; refresh() writes the date, because it depends on the state, the
        // language and the clock's time zone.
        m_validitySummary = makeLabel(QString(), TextRole::titleMedium, box);
        m_validitySummary->setObjectName(QStringLiteral("validity-date-summary"));
        QFont bold = m_validitySummary->font();
        bold.setWeight(QFont::Bold);
        m_validitySummary->setFont(bold);
        // A long month and weekday name in a narrow window go on a second line.
        m_validitySummary->setWordWrap(true);
        texts->addWidget(m_validitySummary);
        row->addLayout(texts, 1);
        m_chevronIcon = new AppIconLabel(QStringLiteral("chevron_right"), 24, box);
        row->addWidget(m_chevronIcon);
        layout->addWidget(box);
        addCard(body, QStringLiteral("quote-details-card"));
    }

    // Lines.
    {
        QVBoxLayout* layout = nullptr;
        QWidget* body = cardBody(nullptr, &layout, 14);
        QPushButton* addLine = makeTonalButton(t.quoteEditorAddLine(), QStringLiteral("add"), body);
        addLine->setObjectName(QStringLiteral("quote-add-line"));
        connect(addLine, &QPushButton::clicked, this, [this] {
            runDetached(chooseLineSource(), QStringLiteral("Adding a line failed: "));
        });
        layout->addWidget(new AppSectionHeader(t.quoteEditorItems(),
                                               QStringLiteral("format_list_bulleted"), QString(),
                                               addLine, body));
        // A drop in place, with `from` equal to `to`, is reported as well, and its refresh is
        // still needed: it brings in the changes that refreshItems() held back during the drag.
        // Moving the first of three lines to the end arrives as (0, 2).
        m_itemList = new ReorderableItemList(
            [this](int from, int to) {
                m_state->moveItem(from, to);
                refresh();
            },
            body);
        layout->addWidget(m_itemList);
        m_emptyItems = new EmptyItemsBox(t.quoteEditorNoItems(), body);
        layout->addWidget(m_emptyItems);
        addCard(body, QStringLiteral("quote-items-card"));
    }

    // Tax rate.
    {
        QVBoxLayout* layout = nullptr;
        QWidget* body = cardBody(nullptr, &layout, 14);
        layout->addWidget(new AppSectionHeader(t.quoteEditorTaxRate(), QStringLiteral("percent"),
                                               t.quoteEditorTaxSubtitle(), nullptr, body));
        auto* chips = new QWidget(body);
        auto* wrap = new WrapLayout(chips, 8);
        for (const int percent : kTaxChoices) {
            auto* chip = new ChoiceChip(QStringLiteral("%") + QString::number(percent), chips);
            chip->setObjectName(QStringLiteral("tax-%1").arg(percent));
            // The chip is labelled in percent and the state counts in basis points, so the 20 chip
            // sends 2000.
            connect(chip, &QPushButton::clicked, this,
                    [this, percent] { setTaxRate(qint64(percent) * 100); });
            wrap->addWidget(chip);
            m_taxChips.append(chip);
        }
        layout->addWidget(chips);
        m_taxField = new EditorField(t.quoteEditorTaxRate(), QStringLiteral("quote-tax-field"), 1,
                                     QStringLiteral("%"), body);
        m_taxField->setValidator([](const QString& text) { return validateTax(text); });
        m_taxField->setText(m_state->taxText);
        connect(m_taxField, &EditorField::textChanged, this, [this](const QString& text) {
            // refresh() writes the state's own text into this field. If that write comes back as a
            // change, the comparison ends it here; otherwise field and refresh() could keep
            // calling each other. Text the user types differs from the state and passes on.
            if (text == m_state->taxText)
                return;
            m_state->setTaxText(text);
            refresh();
        });
        layout->addWidget(m_taxField);
        QPushButton* applyAll =
            makeTonalButton(t.quoteEditorApplyToAll(), QStringLiteral("done_all"), body);
        applyAll->setObjectName(QStringLiteral("quote-tax-apply-all"));
        // Copies the rate typed in the field to the lines. The result is false when nothing was
        // applied, and the screen is then left as it is.
        connect(applyAll, &QPushButton::clicked, this, [this] {
            if (m_state->applyTaxTextToAll())
                refresh();
        });
        layout->addWidget(applyAll, 0, Qt::AlignLeft);
        addCard(body, QStringLiteral("quote-tax-card"));
    }

    // Notes with the stamp or signature.
    {
        QVBoxLayout* layout = nullptr;
        QWidget* body = cardBody(nullptr, &layout, 14);
        layout->addWidget(new AppSectionHeader(
            t.quoteEditorNotes(), QStringLiteral("sticky_note_2"), QString(), nullptr, body));
        m_notesField = new EditorField(t.quoteEditorNotes(), QStringLiteral("quote-notes-field"), 3,
                                       QString(), body);
        m_notesField->setText(m_state->notes);
        connect(m_notesField, &EditorField::textChanged, this,
                [this](const QString& text) { m_state->notes = text; });
        layout->addWidget(m_notesField);
        m_paymentTermsField =
            new EditorField(t.quoteEditorPaymentTerms(),
                            QStringLiteral("quote-payment-terms-field"), 2, QString(), body);
        m_paymentTermsField->setText(m_state->paymentTerms);
        connect(m_paymentTermsField, &EditorField::textChanged, this,
                [this](const QString& text) { m_state->paymentTerms = text; });
        layout->addWidget(m_paymentTermsField);
        const SignatureStatus::Texts texts{t.quoteEditorSignatureTitle(),
                                           t.quoteEditorSignatureLine(), t.quoteEditorEdit(),
                                           t.quoteEditorAdd()};
        // Read once and copied into the image reader below, so loading an image later needs
        // neither the container nor this screen.
        const cloud::FirebaseStorage storage = *m_container->read(firebaseStorageProvider);
        m_signature = new SignatureStatus(
            texts,
            [storage](QString address) -> QCoro::Task<QByteArray> {
                co_return co_await readImageAddress(std::move(address), ImageFetchLimits{},
                                                    storage);
            },
            [this] { runDetached(editSignature(), QStringLiteral("Stamp or signature failed: ")); },
            body);
        // Without the settings' flow linked in, the card only reports.
        m_signature->button()->setVisible(static_cast<bool>(m_links.editSignature));
        // Stays hidden until refresh() has an organisation to show in it.
        m_signature->hide();
        layout->addWidget(m_signature);
        addCard(body, QStringLiteral("quote-notes-card"));
    }

    // Summary.
    {
        QVBoxLayout* layout = nullptr;
        QWidget* body = cardBody(nullptr, &layout, 6);
        layout->addWidget(new AppSectionHeader(t.quoteEditorSummary(), QStringLiteral("calculate"),
                                               QString(), nullptr, body));
        layout->addSpacing(6);
        // The order is a contract with refresh() and summaryValue(): subtotal, discount and tax
        // here, then the total appended below, giving rows 0 to 3.
        for (const QString& label :
             {t.quoteEditorSubtotal(), t.quoteEditorDiscount(), t.quoteEditorTax()}) {
            auto* row = new TotalRow(label, false, body);
            m_totalRows.append(row);
            layout->addWidget(row);
        }
        auto* divider = new QFrame(body);
        divider->setProperty("divider", true);
        divider->setFixedHeight(1);
        layout->addWidget(divider);
        auto* total = new TotalRow(t.quoteEditorTotal(), true, body);
        m_totalRows.append(total);
        layout->addWidget(total);
        m_summaryCard = new AppCard(body, QMargins(16, 16, 16, 16));
        m_summaryCard->setObjectName(QStringLiteral("quote-summary-card"));
        column->addWidget(m_summaryCard);
    }
    // Takes up spare height at the end of the column, so the cards keep their own heights and stay
    // at the top.
    column->addStretch(1);

    // Bottom bar, always visible below the column.
    auto* bottom = new BottomBar(this);
    auto* bottomRow = new QHBoxLayout(bottom);
    bottomRow->setContentsMargins(20, 12, 20, 12);
    auto* totals = new QVBoxLayout;
    totals->setSpacing(0);
    totals->addWidget(makeLabel(t.quoteEditorTotal(), TextRole::bodySmall, bottom));
    m_bottomTotal = makeLabel(QString(), TextRole::headlineSmall, bottom);
    m_bottomTotal->setObjectName(QStringLiteral("quote-editor-bottom-total"));
    totals->addWidget(m_bottomTotal);
    bottomRow->addLayout(totals, 1);
    // Runs the same save as the button in the app bar, with the PDF export added.
    m_pdfButton = new AppButton(
        t.quoteEditorCreatePdf(),
        [this] { runDetached(save(true), QStringLiteral("Quote save failed: ")); },
        QStringLiteral("picture_as_pdf"), false, false, bottom);
    m_pdfButton->setObjectName(QStringLiteral("quote-editor-pdf"));
    bottomRow->addWidget(m_pdfButton);
    outer->addWidget(bottom);
    // Has to come last, because it reaches the back button, both tinted cards and the two icons of
    // the date box, all created above.
    applyThemeColours();
}

// Called by the watcher at the start and again when one of the three providers changes. Data that
// is still loading shows as no organisation or as an empty list, so the editor can be used before
// everything has arrived.
void QuoteEditorScreen::rebuild(platform::ProviderWatcher& watcher) {
    try {
        m_organization = flatten(watcher.watch(organizationProvider).valueOrNull());
        m_customers = watcher.watch(customersProvider).valueOrNull().value_or(QList<Customer>());
        m_products = watcher.watch(productsProvider).valueOrNull().value_or(QList<Product>());
    } catch (...) {
        // A failed read is logged and does not stop the editor. Values assigned before the failure
        // are the new ones, and the rest keep what they held.
        qWarning().noquote() << "Quote editor could not read its data:"
                             << errorText(std::current_exception());
    }
    // A new quote opened before the organisation arrived gets its defaults
    // now; later changes of the organisation change nothing.
    if (m_organization && !m_state->defaultsApplied)
        m_state->applyDefaults(*m_organization, now());
    refresh();
}

// The one way from state to widgets: methods that change what is shown call it after writing to
// m_state. It does nothing before setUp(), so the timer in showEvent() may fire at any time. It
// can be repeated freely, as it only writes current values.
void QuoteEditorScreen::refresh() {
    if (!m_state)
        return;
    const AppLocalizations& t = AppLocalizations::of(this);
    const QuoteEditorState& s = *m_state;
    const QDateTime current = now();

    platform::Router* router = platform::Router::maybeOf(this);
    // The router may not be found on the first refresh, so the search is repeated. The flag makes
    // sure the signal is connected once; without it each refresh would add a connection, and one
    // navigation would set off more and more refreshes.
    if (router && !m_routerWatched) {
        m_routerWatched = true;
        connect(router, &platform::Router::locationChanged, this, [this] { refresh(); });
    }
    // The button is shown only when finish() has somewhere to go, which is either the close
    // callback or a page to pop back to.
    m_backButton->setVisible(static_cast<bool>(m_onClose) || (router && router->canPop()));
    m_saveButton->setEnabled(!s.saving);
    m_pdfButton->setLoading(s.saving);
    m_voiceButton->setEnabled(!s.saving && static_cast<bool>(m_links.openVoiceQuote));
    // Circles up to and including this index are lit, counting from 0. Without lines only the
    // first one is lit; with at least one line it is the first three of five.
    m_progress->setCurrent(s.items.isEmpty() ? 0 : 2);

    m_customerSelector->setCustomer(s.shownCustomer(m_customers), t.quoteEditorSelectCustomer(),
                                    t.quoteEditorEdit());

    m_titleField->setText(s.title);
    // Counted from the present moment, not stored as a choice. A validity of 14 days selects the
    // second chip; one of 21 days matches none and leaves all of them unselected.
    const qint64 days = s.validityDays(current);
    for (int i = 0; i < m_validityChips.size(); ++i)
        m_validityChips[i]->setSelected(days == kValidityChoices[i]);
    // The medium date without year: abbreviated weekday, month and day.
    m_validitySummary->setText(t.quoteEditorValidUntilSummary().arg(
        formatDateSkeleton(s.validUntil, QStringLiteral("MMMEd"), localeTag(), m_clock.timeZone)));

    refreshItems();

    // Compared in basis points: 2000 selects the 20 chip, while a typed rate of 1850 selects none
    // and is seen in the field alone.
    for (int i = 0; i < m_taxChips.size(); ++i)
        m_taxChips[i]->setSelected(s.taxRateBasisPoints == qint64(kTaxChoices[i]) * 100);
    m_taxField->setText(s.taxText);
    m_notesField->setText(s.notes);
    m_paymentTermsField->setText(s.paymentTerms);

    // Hidden again if the organisation disappears, for instance when the provider later reports
    // none.
    m_signature->setVisible(m_organization.has_value());
    if (m_organization)
        m_signature->setOrganization(*m_organization);

    QStringList values;
    // Both branches leave exactly four texts in the order of the rows, which the indexing below
    // depends on. The last one is the total, so the bottom bar shows the same text as the summary
    // card.
    try {
        const QuoteTotals totals = s.totals();
        values = {formatAmount(totals.subtotalMinor), formatAmount(totals.discountMinor),
                  formatAmount(totals.taxMinor), formatAmount(totals.totalMinor)};
    } catch (const ArgumentError&) {
        // Amounts beyond the stored units have no total to show.
        values = {QStringLiteral("—"), QStringLiteral("—"), QStringLiteral("—"),
                  QStringLiteral("—")};
    }
    for (int i = 0; i < m_totalRows.size(); ++i)
        m_totalRows[i]->setValue(values[i]);
    m_bottomTotal->setText(values.last());
}

// Brings the tile list in line with the state's lines while reusing as many tiles as it can. The
// early returns leave both the tiles and the remembered lines untouched, so a skipped change is
// still seen as a change by the next call.
void QuoteEditorScreen::refreshItems() {
    const QuoteEditorState& s = *m_state;
    const QString currency = displayCurrency();
    // A tile being dragged stays what the pointer holds: a snapshot that
    // arrives meanwhile shows once the line is dropped, which refreshes.
    if (m_itemList->isDragging())
        return;
    // Tiles are made again only when the lines (or their currency) changed.
    if (s.items == m_shownItems && currency == m_shownItemsCurrency &&
        m_itemList->tiles().size() == s.items.size()) {
        return;
    }
    m_shownItems = s.items;
    m_shownItemsCurrency = currency;
    const AppLocalizations& t = AppLocalizations::of(this);
    // The tiles of lines still there are kept, given their new place and
    // texts: making every tile anew for one changed line of a long quote
    // held the window for as long as a minute. Lines are told apart by id,
    // in order where ids repeat.
    QHash<QString, QList<QuoteItemTile*>> previous;
    // Tiles are collected under their line's id in list order. With lines A, B, C and B removed, A
    // and C find their tiles again, C now at index 1, and the tile of B is left over.
    for (QuoteItemTile* tile : m_itemList->tiles())
        previous[tile->itemId()].append(tile);
    QList<QuoteItemTile*> tiles;
    for (int i = 0; i < s.items.size(); ++i) {
        const QuoteItem& item = s.items[i];
        QuoteItemTile::Texts texts;
        texts.detail = formatTileQuantity(item.quantityMilli) + QLatin1Char(' ') + item.unit +
                       QStringLiteral(" × ") + formatAmount(item.unitPriceMinor) +
                       QStringLiteral(" • ") + t.quoteEditorTax() + QStringLiteral(" %") +
                       formatTax(item.taxBasisPoints);
        // Empty when the line's amount cannot be given; the tile then shows a dash in place of a
        // wrong number.
        const std::optional<qint64> amount = lineAmountMinor(item);
        texts.amount = amount ? formatAmount(*amount) : QStringLiteral("—");
        texts.editTooltip = t.quoteEditorEdit();
        texts.deleteTooltip = AppSearchBar::deleteTooltip();
        // A reference, so taking a tile out also removes it from the map. A second line with the
        // same id then gets the next tile, never the same one twice. For an unknown id this
        // creates an empty list, and a new tile is made.
        QList<QuoteItemTile*>& same = previous[item.id];
        if (!same.isEmpty()) {
            QuoteItemTile* tile = same.takeFirst();
            tile->setLine(i, item, texts);
            tiles.append(tile);
            continue;
        }
        // The callbacks receive the index from the tile when its button is pressed. Capturing `i`
        // would go wrong after a reorder, because kept tiles are given new indexes while their
        // callbacks stay the same.
        tiles.append(new QuoteItemTile(
            i, item, texts,
            [this](int index) {
                runDetached(editItem(index), QStringLiteral("Editing a line failed: "));
            },
            [this](int index) {
                m_state->removeItem(index);
                refresh();
            }));
    }
    // Tiles that are not in this list, meaning those of removed lines, are deleted by the call, so
    // `previous` must not be used after it.
    m_itemList->setTiles(tiles);
    // Exactly one of the list and the empty box is visible at a time.
    m_itemList->setVisible(!s.items.isEmpty());
    m_emptyItems->setVisible(s.items.isEmpty());
}

// Rows count from 0: subtotal, discount, tax, total. Any other row, or a call before the rows
// exist, gives an empty string.
QString QuoteEditorScreen::summaryValue(int row) const {
    return row >= 0 && row < m_totalRows.size() ? m_totalRows[row]->value() : QString();
}

QString QuoteEditorScreen::bottomTotal() const {
    return m_bottomTotal ? m_bottomTotal->text() : QString();
}

// These colours are stored in the widgets, unlike those read while painting, so they have to be
// set again when the theme changes. build() calls this once at the end and changeEvent() does so
// afterwards.
void QuoteEditorScreen::applyThemeColours() {
    const AppThemeData& theme = AppTheme::current();
    m_backButton->setIcon(AppIcons::icon(QStringLiteral("arrow_back"), theme.palette.ink, 24));
    m_voiceBanner->setColor(blend(theme.palette.surface, theme.colorScheme.primary, 0.05));
    m_summaryCard->setColor(blend(theme.palette.surface, theme.colorScheme.primary, 0.06));
    m_calendarIcon->setColor(theme.colorScheme.primary);
    m_chevronIcon->setColor(theme.palette.muted);
}

void QuoteEditorScreen::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Palette and style events can arrive before the widgets are built. The back button pointer
    // serves as the sign that there is something to colour.
    if (m_backButton &&
        (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange))
        applyThemeColours();
}

void QuoteEditorScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The page goes on the navigator's stack around the time it is shown;
    // whether there is a way back is asked again once it is there.
    QTimer::singleShot(0, this, [this] { refresh(); });
    // Only a new quote is reported, and only once for this screen; hiding and showing it again
    // adds no second event. The flag is set before the timer starts, so two show events in a row
    // cannot both schedule a report.
    if (!m_state || !m_state->isNew() || m_firstFrameReported)
        return;
    m_firstFrameReported = true;
    // Reported once the first frame is on the screen.
    QPointer<QuoteEditorScreen> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self || !self->m_container)
            return;
        // Decided when the timer fires. Quotes that have not loaded yet count as an empty list,
        // which gives is_first the value 1.
        const bool first = self->m_container->read(quotesProvider)
                               .valueOrNull()
                               .value_or(QList<Quote>())
                               .isEmpty();
        reportEvent(self->m_container->read(analyticsServiceProvider),
                    QStringLiteral("first_quote_started"),
                    AnalyticsParameters{{QStringLiteral("is_first"), qint64(first ? 1 : 0)}});
    });
}

// The refresh carries the new rate to the chips, the text field and the totals together.
void QuoteEditorScreen::setTaxRate(qint64 basisPoints) {
    m_state->setTaxRate(basisPoints);
    refresh();
}

// The days are counted from the moment of the call, so the same chip pressed on another day leads
// to another date.
void QuoteEditorScreen::setValidityDays(qint64 days) {
    m_state->setValidityDays(days, now());
    refresh();
}

// Each check runs and shows its own error before the results are joined. Joining the calls
// themselves with && would stop at the first failure, and the user would meet the errors one save
// at a time.
bool QuoteEditorScreen::validateForm() {
    const AppLocalizations& t = AppLocalizations::of(this);
    const bool customerOk = m_state->selectedCustomerId.has_value();
    m_customerError->setText(customerOk ? QString() : t.quoteEditorFieldRequired());
    m_customerError->setVisible(!customerOk);
    m_customerSelector->setError(!customerOk);
    const bool titleOk = m_titleField->validate();
    const bool taxOk = m_taxField->validate();
    return customerOk && titleOk && taxOk;
}

// Checks the form, gathers what the save needs, waits for it and then closes the editor if a quote
// came back. After a failure the editor stays open with everything still in it. `exportPdf` is
// passed on to the save and also picks the message shown on failure.
QCoro::Task<void> QuoteEditorScreen::save(bool exportPdf) {
    // A key press cannot start a second save while one runs.
    if (!m_state || m_state->saving)
        co_return;
    if (!validateForm())
        co_return;
    // A quote needs at least one line to be saved.
    if (m_state->items.isEmpty())
        co_return;

    QuoteSaveContext context;
    context.localeTag = localeTag();
    // Set before the first wait, so a second call coming in during the save is turned away at the
    // top. The refresh disables the save and voice buttons and puts the PDF button in its loading
    // state.
    m_state->saving = true;
    refresh();
    context.organization = flatten(m_container->read(organizationProvider).valueOrNull());
    context.customers =
        m_container->read(customersProvider).valueOrNull().value_or(QList<Customer>());
    // Two tests: the provider may have no value yet, or a value that says nobody is signed in. In
    // both cases the user id keeps its initial value.
    if (const auto user = m_container->read(authStateProvider).valueOrNull(); user && *user)
        context.userId = (*user)->uid;
    context.repository = m_container->read(quoteRepositoryProvider);
    context.analytics = m_container->read(analyticsServiceProvider);
    // The clock is copied into the function, so the save can still ask for the time after the
    // screen has gone.
    context.now = [clock = m_clock] { return clock.currentTime(); };
    QPointer<QuoteEditorScreen> self(this);
    platform::ProviderContainer* container = m_container;
    // Taken while the screen certainly exists, to serve as the answer if the screen is gone when
    // the save asks.
    const bool emptyAtStart =
        container->read(quotesProvider).valueOrNull().value_or(QList<Quote>()).isEmpty();
    context.quotesEmpty = [self, container, emptyAtStart] {
        // The container lives as long as the app root the screen is in.
        if (!self)
            return emptyAtStart;
        return container->read(quotesProvider).valueOrNull().value_or(QList<Quote>()).isEmpty();
    };

    // Created before waiting, so that it can tell afterwards whether the screen still exists.
    ScreenGuard guard(this);
    std::optional<Quote> saved;
    try {
        // The state is shared, so it stays alive for the running save even if the screen is
        // destroyed meanwhile.
        saved = co_await saveQuoteFromEditor(m_state, std::move(context), exportPdf);
    } catch (...) {
        // The log entry is written either way, as it needs nothing from the screen; the message to
        // the user needs the screen and so sits behind the guard.
        qDebug().noquote() << QStringLiteral("Quote save/PDF generation failed: ") +
                                  errorText(std::current_exception());
        if (guard) {
            const AppLocalizations& t = AppLocalizations::of(this);
            showSnackBar(this, exportPdf ? t.quoteEditorPdfFailed() : t.quoteEditorSaveFailed());
        }
    }
    // From here on members are used, which would be an access to a destroyed object if the screen
    // had gone during the wait.
    if (!guard)
        co_return;
    // Cleared after success and failure alike, and before finish(), which may lead to the screen
    // being closed. Without it the buttons would stay disabled after a failed save.
    m_state->saving = false;
    refresh();
    if (saved)
        finish(saved);
}

// The close callback takes precedence over the router, and only one of them is used. With neither
// a callback nor a page to go back to, nothing happens.
void QuoteEditorScreen::finish(std::optional<Quote> quote) {
    if (m_onClose) {
        // Called through a copy, because the callback may replace m_onClose or destroy the screen,
        // and a function must not be destroyed while it runs.
        auto onClose = m_onClose;
        onClose(std::move(quote));
        return;
    }
    platform::Router* router = platform::Router::maybeOf(this);
    // The result travels as std::any holding a plain Quote, not an optional; an empty any means
    // that nothing was saved. A receiver has to cast to Quote accordingly.
    if (router && router->canPop())
        router->pop(quote ? std::any(*quote) : std::any());
}

QCoro::Task<std::optional<Customer>> QuoteEditorScreen::chooseCustomer(QList<Customer> customers) {
    co_return co_await CustomerPickerSheet::show(this, std::move(customers),
                                                 m_links.createCustomer);
}

// Closing the sheet without a choice leaves the customer chosen earlier in place.
QCoro::Task<void> QuoteEditorScreen::pickCustomer() {
    ScreenGuard guard(this);
    const std::optional<Customer> customer = co_await chooseCustomer(m_customers);
    if (!guard || !customer)
        co_return;
    m_state->selectCustomer(*customer);
    refresh();
}

// Opens one of two further flows after the source sheet closes. Both make their own guard, and
// nothing is touched here after they return.
QCoro::Task<void> QuoteEditorScreen::chooseLineSource() {
    ScreenGuard guard(this);
    const std::optional<LineSource> source = co_await LineSourceSheet::show(this);
    if (!guard || !source)
        co_return;
    if (*source == LineSource::catalogue)
        co_await addFromCatalogue();
    else
        co_await addCustomItem();
}

QCoro::Task<void> QuoteEditorScreen::addFromCatalogue() {
    ScreenGuard guard(this);
    QList<Product> products;
    try {
        // Waits for the catalogue if it is still loading. m_products would be an empty list at
        // that point, and the sheet would open with nothing to choose from.
        products = co_await m_container->future(productsProvider);
    } catch (...) {
        // A catalogue that cannot be loaded opens nothing.
        co_return;
    }
    // Checked after each wait separately, since the screen can go away while the catalogue loads
    // as well as while the sheet is open.
    if (!guard)
        co_return;
    const std::optional<Product> product =
        co_await ProductPickerSheet::show(this, std::move(products), localeTag());
    if (!guard || !product)
        co_return;
    m_state->appendItem(m_state->lineFromProduct(*product));
    refresh();
}

QCoro::Task<void> QuoteEditorScreen::addCustomItem() {
    ScreenGuard guard(this);
    const std::optional<QuoteItem> item =
        co_await CustomItemDialog::show(this, m_state->taxRateBasisPoints);
    // The dialog starts from the quote's current tax rate; cancelling it adds no line.
    if (!guard || !item)
        co_return;
    m_state->appendItem(*item);
    refresh();
}

QCoro::Task<void> QuoteEditorScreen::editItem(int index) {
    if (index < 0 || index >= m_state->items.size())
        co_return;
    // A copy, since the list can change while the dialog is open and a reference into it could
    // then point to nothing valid.
    const QuoteItem item = m_state->items[index];
    // An edited quote keeps its own currency; a new one shows the
    // organisation's, none while it is not known.
    const QString currency =
        m_quote ? m_quote->currency : (m_organization ? m_organization->currency : QString());
    ScreenGuard guard(this);
    const std::optional<ItemEditResult> result =
        co_await ItemEditDialog::show(this, item, currency, formatTax(item.taxBasisPoints));
    if (!guard || !result)
        co_return;
    // The line is found again by its id: the list may have moved meanwhile.
    for (int i = 0; i < m_state->items.size(); ++i) {
        // With the edited line at index 2 and the first line removed meanwhile, it is found at
        // index 1. If the line itself was removed, nothing matches and the result is dropped. The
        // loop ends at the first match, so one line at most is replaced.
        if (m_state->items[i].id == item.id) {
            m_state->replaceItem(i, *result);
            break;
        }
    }
    refresh();
}

QCoro::Task<void> QuoteEditorScreen::chooseValidityDate() {
    const QDateTime current = now();
    const QDate today = current.date();
    const QDateTime startOfToday = startOfDay(current);
    const AppLocalizations& t = AppLocalizations::of(this);
    DatePickerRequest request;
    // Tomorrow is the earliest choice, so a picked date cannot be today or in the past.
    request.first = today.addDays(1);
    request.last = today.addDays(kLastSelectableDay);
    // A validity ending today, or further ahead than the calendar reaches,
    // opens on the nearest day that can be chosen (the dialog keeps the
    // initial day inside the range).
    request.initial =
        m_state->validUntil > startOfToday ? m_clock.localDate(m_state->validUntil) : request.first;
    request.helpText = t.quoteEditorCustomDate();
    request.cancelLabel = t.quoteEditorCancel();
    request.confirmLabel = t.quoteEditorOk();
    ScreenGuard guard(this);
    const std::optional<QDate> picked = co_await showDatePicker(this, request);
    if (!guard || !picked)
        co_return;
    // The time is read again, because the dialog may have been open for long, even past midnight,
    // and `current` would be out of date.
    m_state->setValidUntilDate(*picked, now());
    refresh();
}

QCoro::Task<void> QuoteEditorScreen::openVoiceQuote() {
    if (!m_links.openVoiceQuote)
        co_return;
    // The copy lives as long as this coroutine. If the link is a coroutine lambda, its captures
    // live in the function object, which therefore has to outlast the wait even when the screen
    // and m_links do not.
    const auto open = m_links.openVoiceQuote;
    co_await open(this, m_customers, m_products, displayCurrency());
}

// Needs both the link and an organisation, and does nothing without them. The organisation is
// passed as it is now; no refresh follows, because a changed one comes back through rebuild().
QCoro::Task<void> QuoteEditorScreen::editSignature() {
    if (!m_links.editSignature || !m_organization)
        co_return;
    const auto edit = m_links.editSignature;
    co_await edit(this, *m_organization);
}

}  // namespace dorvane::app
