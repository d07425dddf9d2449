/*
 * Lets the user fill in a service form, new or already saved, stores it and hands the stored form
 * back to the page that opened the editor. build() makes the views on its first run, through
 * attached() and createContent(), and later runs only refresh what depends on the watched
 * customers, products and organisation. Plain texts live in their fields, while the lines, the
 * chosen customer and the date live in m_lines, m_customerId and m_serviceDate. Both are brought
 * together by draft(), which save() turns into the stored form. A change to m_lines must be
 * followed by refreshLines(), since the tiles are snapshots bound to positions.
 */
#include "app/features/service_forms/presentation/service_form_editor_screen.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/core/design_system/app_dialog.h"
#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_text.h"
#include "app/core/design_system/breakpoint_row_layout.h"
#include "app/core/design_system/circular_progress_indicator.h"
#include "app/core/design_system/components/app_button.h"
#include "app/core/design_system/components/app_card.h"
#include "app/core/design_system/components/app_dropdown_field.h"
#include "app/core/design_system/components/app_form_field.h"
#include "app/core/design_system/components/app_section_header.h"
#include "app/core/design_system/components/tinted_icon_box.h"
#include "app/core/design_system/date_picker_dialog.h"
#include "app/core/design_system/detail_page_frame.h"
#include "app/core/design_system/fit_label.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/design_system/snack_bar.h"
#include "app/core/errors/app_errors.h"
#include "app/core/localization/date_formats.h"
#include "app/core/money/money.h"
#include "app/core/routing/page_navigation.h"
#include "app/core/services/analytics_service.h"
#include "app/core/services/clock.h"
#include "app/core/services/providers.h"
#include "app/core/theme/app_theme.h"
#include "app/features/customers/application/customers_providers.h"
#include "app/features/products/application/products_providers.h"
#include "app/features/service_forms/application/service_forms_providers.h"
#include "app/features/service_forms/data/service_form_repository.h"
#include "app/features/service_forms/domain/service_form_rules.h"
#include "app/features/service_forms/presentation/service_form_widgets.h"
#include "app/features/service_forms/presentation/service_item_dialog.h"
#include "platform/state/provider_container.h"
#include "platform/state/provider_watcher.h"

namespace dorvane::app {

namespace {

constexpr int kMaxContentWidth = 900;
// The width from which the date and the technician stand side by side.
constexpr int kDateRowBreakpoint = 620;

// The card is made without a parent here; the layout it is added to gives it one, so a card that
// is never added would stay unowned.
AppCard* card(QWidget* content) {
    return new AppCard(content, QMargins(20, 20, 20, 20));
}

// Installs the layout on the owner, which must not have one yet, and clears the margins that the
// style would otherwise add. Nested columns therefore line up, and the spacing argument is the
// only gap between rows.
QVBoxLayout* column(QWidget* owner, int spacing = 16) {
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

}  // namespace

// --- IntroCard ---

IntroCard::IntroCard(bool tr, QWidget* parent) : QWidget(parent) {
    // The gradient comes from brand constants and not from the current theme, so the white icon
    // and texts fit in light and dark alike. That is why applyThemeColours() does not deal with
    // this card.
    setObjectName(QStringLiteral("service-intro-card"));
    auto* panel = new GradientPanel(kBrandDark, kBrandLight, 20, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(20, 20, 20, 20);
    row->setSpacing(16);
    auto* icon = new AppIconLabel(QStringLiteral("business"), 32, panel);
    icon->setColor(Qt::white);
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(6);
    QLabel* title =
        makeWhiteLabel(pickText(tr, QStringLiteral("Tamamlanan iş için servis formu hazırlayın"),
                                QStringLiteral("Create a form for completed service")),
                       18, 700);
    title->setWordWrap(true);
    texts->addWidget(title);
    QLabel* body = makeWhiteLabel(
        pickText(tr,
                 QStringLiteral("Yapılan işlem, malzeme detayları, alınan tutar ve imza alanları "
                                "tek profesyonel PDF’de."),
                 QStringLiteral("Completed work, materials, amount received and signature fields "
                                "in one professional PDF.")),
        14, 400, 0.86);
    body->setWordWrap(true);
    texts->addWidget(body);
    row->addLayout(texts, 1);
}

// Nothing is drawn here: the GradientPanel sits in a layout without margins and covers the whole
// widget.
void IntroCard::paintEvent(QPaintEvent*) {}

// --- ServiceItemTile ---

ServiceItemTile::ServiceItemTile(const QuoteItem& item, const QString& currency,
                                 const QString& localeTag, std::function<void()> onEdit,
                                 std::function<void()> onDelete, QWidget* parent)
    : QWidget(parent) {
    // Shows the item as it was when the tile was made. Nothing updates a tile afterwards;
    // refreshLines() replaces it when the item, the currency or the language tag may have changed.
    // The two callbacks are copied into the button connections, so the caller need not keep them
    // alive.
    setObjectName(QStringLiteral("service-item-tile"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 6, 10);
    row->setSpacing(12);
    row->addWidget(new TintedIconBox(QStringLiteral("business"),
                                     {.side = 40, .radius = 12, .iconSize = 20, .tint = 0.09},
                                     this));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel* name = makeWrappingLabel(item.name, TextRole::titleSmall, this);
    name->setObjectName(QStringLiteral("service-item-tile-name"));
    texts->addWidget(name);
    QLabel* detail = makeWrappingLabel(itemTileDetail(item), TextRole::bodySmall, this);
    detail->setObjectName(QStringLiteral("service-item-tile-detail"));
    texts->addWidget(detail);
    // The texts alone have a stretch, so they take the spare width and wrap, while the amount and
    // the two buttons stay at the right edge.
    row->addLayout(texts, 1);
    auto* amountLabel = new FitLabel(lineAmountText(item, currency, localeTag),
                                     TextRole::titleSmall, -1, Qt::AlignRight, this);
    amountLabel->setObjectName(QStringLiteral("service-item-tile-amount"));
    row->addWidget(amountLabel);
    QToolButton* edit = makeIconButton(QStringLiteral("edit"), QString(), this);
    edit->setObjectName(QStringLiteral("service-item-edit"));
    connect(edit, &QToolButton::clicked, this, [onEdit] { runAction(onEdit); });
    row->addWidget(edit);
    QToolButton* remove = makeIconButton(QStringLiteral("delete_outline"), QString(), this);
    remove->setObjectName(QStringLiteral("service-item-delete"));
    connect(remove, &QToolButton::clicked, this, [onDelete] { runAction(onDelete); });
    row->addWidget(remove);
}

// The pen is 1 wide and centred on its path, so the outline is moved in by half a pixel to keep
// the whole stroke inside the widget. A tile of 300 by 60 gets a path from 0.5 to 299.5 across and
// from 0.5 to 59.5 down, which fills the outermost pixels exactly. The divider colour is read at
// each paint, so a repaint is enough to follow the theme.
void ServiceItemTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(AppTheme::current().palette.divider, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

// --- ServiceFormEditorScreen ---

ServiceFormEditorScreen::ServiceFormEditorScreen(std::optional<ServiceForm> form, QWidget* parent)
    : ProviderScreen(parent), m_form(std::move(form)) {
    // Takes over only what has no text field to live in: the lines, the customer and the date. The
    // texts follow in createContent(), once there are fields to hold them. m_form itself is not
    // changed after this, so it keeps telling an edit from a new form for the titles, the currency
    // and save().
    setObjectName(QStringLiteral("ServiceFormEditorScreen"));
    setAutoFillBackground(true);
    if (m_form) {
        m_lines = m_form->items;
        m_customerId = m_form->customerId;
        m_serviceDate = m_form->serviceDate;
    }
}

// Runs once, from attached(), and its order matters: the four cards must exist before
// applyThemeColours() colours their widgets and before the saved texts are put in. The labels are
// made in the language of that moment and are not rewritten by later builds.
void ServiceFormEditorScreen::createContent() {
    auto* outer = column(this, 0);
    m_frame = new DetailPageFrame(
        m_form
            ? text(QStringLiteral("Servis formunu düzenle"), QStringLiteral("Edit service form")) +
                  QStringLiteral(" · ") + m_form->number
            : text(QStringLiteral("Yeni servis formu"), QStringLiteral("New service form")),
        kMaxContentWidth, this);
    m_saveAction = new QPushButton(text(QStringLiteral("Kaydet"), QStringLiteral("Save")));
    m_saveAction->setObjectName(QStringLiteral("save-service-form"));
    m_saveAction->setProperty("variant", "text");
    // A child of the button that no layout places, hence the fixed position. It stays hidden until
    // setSaving(true) takes the icon away and shows it instead.
    m_saveProgress = new CircularProgressIndicator(18, 2, m_saveAction);
    m_saveProgress->setObjectName(QStringLiteral("save-progress"));
    m_saveProgress->move(12, 11);
    m_saveProgress->hide();
    // This button and the one at the bottom of the form start the same save(). The m_saving check
    // there makes a second start return at once, whichever button it comes from.
    connect(m_saveAction, &QPushButton::clicked, this,
            [this] { runDetached(save(), QStringLiteral("Service form save failed: ")); });
    m_frame->addActionWidget(m_saveAction);
    outer->addWidget(m_frame);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("service-form-editor-content"));
    QVBoxLayout* blocks = column(content, 16);
    blocks->addWidget(new IntroCard(tr(), content));
    blocks->addWidget(card(buildCustomerCard()));
    blocks->addWidget(card(buildWorkCard()));
    blocks->addWidget(card(buildLinesCard()));
    blocks->addWidget(card(buildHandoverCard()));
    blocks->addSpacing(8);
    m_submit = new AppButton(
        m_form
            ? text(QStringLiteral("Değişiklikleri kaydet"), QStringLiteral("Save changes"))
            : text(QStringLiteral("Servis formunu oluştur"), QStringLiteral("Create service form")),
        [this] { runDetached(save(), QStringLiteral("Service form save failed: ")); },
        QStringLiteral("check_circle"), false, false, content);
    m_submit->setObjectName(QStringLiteral("service-form-submit"));
    blocks->addWidget(m_submit);
    blocks->addStretch(1);
    // Has to come after the cards, because it reaches for the add button, the date button and the
    // date icons that they create.
    applyThemeColours();
    m_frame->setContent(content);
    // Made while the screen is shown: shown now, not on the next turn.
    m_frame->show();

    // ServiceFormDraft::of() turns the saved form into field texts, including the received amount,
    // and draft() later reads the same fields back. A new text field therefore needs a line both
    // here and in draft(), or an edit would show it empty and store it that way.
    if (m_form) {
        const ServiceFormDraft draft = ServiceFormDraft::of(*m_form);
        m_title->setText(draft.title);
        m_technician->setText(draft.technicianName);
        m_equipment->setText(draft.equipment);
        m_fault->setText(draft.faultDescription);
        m_work->setText(draft.workPerformed);
        m_notes->setText(draft.notes);
        m_approval->setText(draft.customerApprovalName);
        m_received->setText(draft.receivedAmount);
    }
    // For a new form the date is not set yet, so this writes an empty text; attached() sets the
    // date and refreshes it again. The lines are also drawn before the organisation is known, and
    // build() redraws them with its currency straight afterwards.
    refreshDate();
    refreshLines();
}

bool ServiceFormEditorScreen::tr() const {
    return speaksTurkish(locale());
}

QString ServiceFormEditorScreen::localeTag() const {
    return localeTagOf(locale());
}

QString ServiceFormEditorScreen::text(const QString& tr, const QString& en) const {
    return pickText(this->tr(), tr, en);
}

std::optional<QString> ServiceFormEditorScreen::required(const QString& text) const {
    return requiredFieldMessage(text, tr());
}

std::optional<QuoteTotals> ServiceFormEditorScreen::totals() const {
    return totalsOf(m_lines);
}

// The result can change while the editor is open, because m_organization follows its provider.
// Callers ask for it when they need it; build() renews the suffix of the received amount and the
// tiles after each change.
QString ServiceFormEditorScreen::currency() const {
    return editorCurrency(m_form, m_organization);
}

QWidget* ServiceFormEditorScreen::sectionTitle(const QString& icon, const QString& title,
                                               const QString& subtitle) {
    return makeSectionTitle(icon, title, subtitle);
}

// Makes the customer, date, technician and equipment inputs. The dropdown starts without entries;
// build() fills it as soon as this first pass is done and again whenever the list changes.
QWidget* ServiceFormEditorScreen::buildCustomerCard() {
    auto* box = new QWidget;
    auto* layout = column(box);
    layout->addWidget(sectionTitle(
        QStringLiteral("business"),
        text(QStringLiteral("Müşteri ve servis"), QStringLiteral("Customer & service")),
        text(QStringLiteral("Servisin kime, ne zaman ve kim tarafından verildiğini kaydedin."),
             QStringLiteral("Record who received the service, when and by whom."))));

    // Captured by value, so the validator does not need the screen, but its message stays in the
    // language the card was made in.
    const bool turkish = tr();
    m_customer = new AppDropdownField(
        QStringLiteral("service-customer"),
        text(QStringLiteral("Kayıtlı müşteri"), QStringLiteral("Saved customer")), QString(),
        [turkish](const std::optional<QString>& value) -> std::optional<QString> {
            if (value)
                return std::nullopt;
            return pickText(turkish, QStringLiteral("Müşteri seçin."),
                            QStringLiteral("Select a customer."));
        },
        box);
    // m_customerId is the one record of the choice: build() passes it back to the dropdown with
    // new entries, and save() looks the customer up by it.
    connect(m_customer, &AppDropdownField::chosen, this,
            [this](const QString& id) { m_customerId = id; });
    layout->addWidget(m_customer);

    // The service date: a field-like button that opens the date picker.
    auto* dateField = new QWidget;
    auto* dateColumn = column(dateField, 6);
    dateColumn->addWidget(
        makeLabel(text(QStringLiteral("Servis tarihi"), QStringLiteral("Service date")),
                  TextRole::labelLarge));
    m_date = new QPushButton(dateField);
    m_date->setObjectName(QStringLiteral("service-date"));
    m_date->setCursor(Qt::PointingHandCursor);
    auto* dateRow = new QHBoxLayout(m_date);
    dateRow->setContentsMargins(14, 0, 10, 0);
    dateRow->setSpacing(10);
    auto* calendarIcon = new AppIconLabel(QStringLiteral("calendar_today"), 20, m_date);
    // Kept in a list so that applyThemeColours() can recolour the icons; an icon left out of it
    // would keep its old colour when the theme changes.
    m_dateIcons.append(calendarIcon);
    dateRow->addWidget(calendarIcon);
    m_dateText = makeLabel(QString(), TextRole::bodyLarge, m_date);
    m_dateText->setObjectName(QStringLiteral("service-date-text"));
    dateRow->addWidget(m_dateText, 1);
    auto* arrow = new AppIconLabel(QStringLiteral("arrow_drop_down"), 24, m_date);
    m_dateIcons.append(arrow);
    dateRow->addWidget(arrow);
    // The icons and the text lie on top of the button and would otherwise take the mouse for
    // themselves. Letting events through makes the whole surface clickable and keeps the hover
    // look.
    for (QWidget* child : {static_cast<QWidget*>(calendarIcon), static_cast<QWidget*>(m_dateText),
                           static_cast<QWidget*>(arrow)}) {
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    connect(m_date, &QPushButton::clicked, this,
            [this] { runDetached(pickDate(), QStringLiteral("Service date picker failed: ")); });
    dateColumn->addWidget(m_date);

    AppFormField::Options technician;
    technician.label = text(QStringLiteral("İşlemi yapan (isteğe bağlı)"),
                            QStringLiteral("Performed by (optional)"));
    technician.icon = QStringLiteral("group");
    m_technician = new AppFormField(QStringLiteral("service-technician"), technician);

    // The date and the technician were made without a final parent; adding them to this layout
    // puts them into the row widget. The layout sets them side by side or below each other around
    // kDateRowBreakpoint.
    auto* dateAndTechnician = new QWidget(box);
    dateAndTechnician->setObjectName(QStringLiteral("service-date-row"));
    auto* dateAndTechnicianLayout =
        new BreakpointRowLayout(kDateRowBreakpoint, 2, 16, dateAndTechnician);
    dateAndTechnicianLayout->addWidget(dateField);
    dateAndTechnicianLayout->addWidget(m_technician);
    layout->addWidget(dateAndTechnician);

    AppFormField::Options equipment;
    equipment.label = text(QStringLiteral("Cihaz, tesis veya servis konumu"),
                           QStringLiteral("Equipment, asset or service location"));
    equipment.icon = QStringLiteral("business");
    m_equipment = new AppFormField(QStringLiteral("service-equipment"), equipment, box);
    layout->addWidget(m_equipment);
    return box;
}

QWidget* ServiceFormEditorScreen::buildWorkCard() {
    auto* box = new QWidget;
    auto* layout = column(box);
    layout->addWidget(sectionTitle(
        QStringLiteral("description"),
        text(QStringLiteral("Yapılan hizmet"), QStringLiteral("Service performed")),
        text(QStringLiteral("Daha önce tamamlanan işlemi müşteriniz için açık ve anlaşılır biçimde "
                            "yazın."),
             QStringLiteral("Describe the completed work clearly for your customer."))));
    // The lambda has the same name as the method, so the call inside needs this-> to reach the
    // method. Unlike the validators that capture the language, it asks for the current one each
    // time it runs.
    const auto required = [this](const QString& t) { return this->required(t); };

    AppFormField::Options title;
    title.label = text(QStringLiteral("Servis başlığı"), QStringLiteral("Service title"));
    title.hint = text(QStringLiteral("Örn. Kombi bakım ve arıza giderme"),
                      QStringLiteral("e.g. Boiler maintenance and repair"));
    title.validator = required;
    m_title = new AppFormField(QStringLiteral("service-title"), title, box);
    layout->addWidget(m_title);

    AppFormField::Options fault;
    fault.label = text(QStringLiteral("Hizmet açıklaması (isteğe bağlı)"),
                       QStringLiteral("Service description (optional)"));
    fault.lines = 3;
    fault.maxLines = 6;
    m_fault = new AppFormField(QStringLiteral("service-fault-description"), fault, box);
    layout->addWidget(m_fault);

    AppFormField::Options work;
    work.label = text(QStringLiteral("Yapılan işlem"), QStringLiteral("Work performed"));
    work.hint = text(QStringLiteral("Müşteri için tamamladığınız işlemleri ayrıntılı yazın."),
                     QStringLiteral("Describe the work completed for the customer."));
    work.lines = 4;
    work.maxLines = 8;
    work.validator = required;
    m_work = new AppFormField(QStringLiteral("service-work-performed"), work, box);
    layout->addWidget(m_work);
    return box;
}

// Makes the add button, an empty holder for the lines and the received amount. The holder and its
// layout m_linesBox stay for the life of the screen, and refreshLines() swaps the single widget
// inside, so the lines keep their place above the amount.
QWidget* ServiceFormEditorScreen::buildLinesCard() {
    auto* box = new QWidget;
    auto* layout = column(box, 16);
    auto* add = new QPushButton(text(QStringLiteral("Kalem ekle"), QStringLiteral("Add item")));
    m_addItem = add;
    add->setObjectName(QStringLiteral("add-service-item"));
    add->setProperty("variant", "tonal");
    add->setCursor(Qt::PointingHandCursor);
    // The currency and the products are read at the click and not when the button is made, so the
    // dialog gets what the last build saw.
    connect(add, &QPushButton::clicked, this, [this] {
        runDetached(showItemEditor(currency(), m_products),
                    QStringLiteral("Service item dialog failed: "));
    });
    layout->addWidget(
        new AppSectionHeader(text(QStringLiteral("Kullanılan malzeme ve hizmetler"),
                                  QStringLiteral("Materials & services")),
                             QStringLiteral("inventory_2"),
                             text(QStringLiteral("İsteğe bağlı olarak fiyat ve vergi dahil edin."),
                                  QStringLiteral("Optionally include prices and tax.")),
                             add, box));

    auto* lines = new QWidget(box);
    m_linesBox = column(lines, 0);
    layout->addWidget(lines);

    const bool turkish = tr();
    AppFormField::Options received;
    received.label =
        text(QStringLiteral("Alınan toplam tutar"), QStringLiteral("Total amount received"));
    received.helper =
        text(QStringLiteral("Müşteriden bu hizmet için tahsil edilen toplam tutarı yazın."),
             QStringLiteral("Enter the total amount received for this service."));
    received.icon = QStringLiteral("payments");
    // Only a hint to on-screen keyboards. Whether the typed text is an acceptable amount is
    // decided by the validator when save() runs.
    received.inputHints = Qt::ImhFormattedNumbersOnly;
    received.validator = [turkish](const QString& t) { return receivedAmountMessage(t, turkish); };
    m_received = new AppFormField(QStringLiteral("service-received-amount"), received, box);
    layout->addSpacing(4);
    layout->addWidget(m_received);
    return box;
}

QWidget* ServiceFormEditorScreen::buildHandoverCard() {
    auto* box = new QWidget;
    auto* layout = column(box);
    layout->addWidget(sectionTitle(
        QStringLiteral("group"),
        text(QStringLiteral("Teslim ve onay"), QStringLiteral("Handover & approval")),
        text(QStringLiteral("PDF üzerinde müşteri ve firma imza alanları otomatik hazırlanır."),
             QStringLiteral("Customer and company signature areas are added to the PDF."))));
    AppFormField::Options approval;
    approval.label = text(QStringLiteral("Müşteri onaylayan adı (isteğe bağlı)"),
                          QStringLiteral("Customer approver name (optional)"));
    approval.icon = QStringLiteral("edit");
    m_approval = new AppFormField(QStringLiteral("service-approval-name"), approval, box);
    layout->addWidget(m_approval);
    AppFormField::Options notes;
    notes.label = text(QStringLiteral("Ek notlar"), QStringLiteral("Additional notes"));
    notes.lines = 2;
    notes.maxLines = 5;
    m_notes = new AppFormField(QStringLiteral("service-notes"), notes, box);
    layout->addWidget(m_notes);
    return box;
}

// Sets again each colour that was fixed when a widget was made. It runs after the cards are built,
// on a change of look and at the end of a save. The lines are left out, as refreshLines() makes
// them anew with the current theme.
void ServiceFormEditorScreen::applyThemeColours() {
    const AppThemeData& theme = AppTheme::current();
    // During a save the progress ring stands in for the icon. Without this check a change of theme
    // in the middle of a save would bring the icon back underneath it.
    if (!m_saving) {
        m_saveAction->setIcon(
            AppIcons::icon(QStringLiteral("save"), theme.colorScheme.primary, 20));
    }
    m_addItem->setIcon(
        AppIcons::icon(QStringLiteral("add"), theme.colorScheme.onSecondaryContainer, 20));
    // The border is always 2px wide and merely transparent without focus, so gaining focus changes
    // a colour and does not shift the content. The arg() calls fill the lowest free placeholders
    // in turn: the first takes %1 and %2, the next %3, the last %4 and %5. Placeholders and calls
    // must be changed together.
    m_date->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: 2px solid transparent;"
                       " border-radius: %3px; min-height: 48px; padding: 0px; font-weight: 400; }"
                       "QPushButton:hover { background: %4; }"
                       "QPushButton:focus { border-color: %5; }")
            .arg(cssColor(theme.palette.fieldFill), cssColor(theme.palette.ink))
            .arg(AppThemeData::kControlRadius)
            .arg(cssColor(blend(theme.palette.fieldFill, theme.palette.ink, 0.04)),
                 cssColor(theme.colorScheme.primary)));
    for (AppIconLabel* icon : m_dateIcons)
        icon->setColor(theme.palette.muted);
}

void ServiceFormEditorScreen::lookChanged() {
    // The desktop may turn dark while the form is open: what carries a
    // colour of the theme is drawn anew (the lines with the next build);
    // nothing typed is touched.
    if (m_saveAction)
        applyThemeColours();
}

void ServiceFormEditorScreen::attached(platform::ProviderContainer& container) {
    // Made here, under the app root, so that the texts follow its language.
    m_timeZone = container.read(clockProvider).timeZone;
    // The time zone has to be set before this call, because createContent() ends by formatting the
    // date with it. The technician's name can only be filled in after it, since the field does not
    // exist earlier.
    createContent();
    if (m_form)
        return;
    // A new form starts now, with the organisation's contact as technician
    // when the organisation is there already; read once, never followed.
    m_serviceDate = container.read(clockProvider).currentTime();
    const auto organization = container.read(organizationProvider).valueOrNull();
    if (organization && *organization)
        m_technician->setText((*organization)->contactName);
    refreshDate();
}

// Runs again whenever a watched provider changes, also while the user is typing. It must therefore
// touch only what comes from the providers: the dropdown entries, the currency suffix and the line
// tiles. The text fields are left alone.
void ServiceFormEditorScreen::build(platform::ProviderWatcher& watcher) {
    if (!m_created) {
        // Set before attached() is called, so the views are made a single time even if making them
        // should lead to another build.
        m_created = true;
        attached(watcher.container());
    }
    // A list that is still loading, or has failed without a value, counts as empty here. The
    // editor can then be used at once, and the entries appear with a later build.
    m_customers = watcher.watch(customersProvider).valueOrNull().value_or(QList<Customer>());
    m_products = watcher.watch(productsProvider).valueOrNull().value_or(QList<Product>());
    // Two levels of optional: the outer one is empty while the provider has no value, the inner
    // one when it has a value but no organisation. Both cases end as an empty m_organization.
    const auto organization = watcher.watch(organizationProvider).valueOrNull();
    m_organization = organization ? *organization : std::nullopt;

    QList<AppDropdownField::Entry> entries;
    for (const Customer& customer : m_customers)
        entries.append({customer.name, customer.id});
    // The chosen id goes along with the new entries, so a changed customer list does not lose the
    // user's choice.
    m_customer->setEntries(entries, m_customerId);
    m_received->setSuffix(currency());
    refreshLines();
}

// The date is shown in m_timeZone and not in the zone of the stored value, since one instant can
// fall on two calendar days. 23:30 UTC on the 4th, for example, reads as the 5th in a zone three
// hours ahead. An invalid date gives an empty text.
void ServiceFormEditorScreen::refreshDate() {
    m_dateText->setText(
        m_serviceDate.isValid()
            ? formatDateSkeleton(m_serviceDate, QStringLiteral("yMMMMd"), localeTag(), m_timeZone)
            : QString());
}

void ServiceFormEditorScreen::refreshLines() {
    // The tiles hold nothing the user types, so they are made anew.
    if (m_linesContent) {
        m_linesBox->removeWidget(m_linesContent);
        m_linesContent->hide();
        // Deleted later and not at once, because this can run inside the click of a delete button
        // that belongs to the old tiles; destroying the button during its own signal would crash.
        // Taking it out of the layout and hiding it makes it vanish right away.
        m_linesContent->deleteLater();
    }
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("service-lines"));
    auto* layout = column(content, 8);
    const QString code = currency();
    const QString tag = localeTag();
    if (m_lines.isEmpty()) {
        auto* empty = new OutlinedBox(14, 0, content);
        empty->setObjectName(QStringLiteral("service-lines-empty"));
        auto* emptyColumn = new QVBoxLayout(empty);
        emptyColumn->setContentsMargins(16, 20, 16, 20);
        emptyColumn->setSpacing(8);
        auto* icon = new AppIconLabel(QStringLiteral("business"), 28, empty);
        icon->setColor(AppTheme::current().palette.muted);
        emptyColumn->addWidget(icon, 0, Qt::AlignHCenter);
        QLabel* message =
            makeLabel(text(QStringLiteral("Malzeme veya ücret eklemek zorunlu değildir."),
                           QStringLiteral("Adding materials or charges is optional.")),
                      TextRole::bodyMedium, empty);
        message->setAlignment(Qt::AlignCenter);
        message->setWordWrap(true);
        emptyColumn->addWidget(message);
        layout->addWidget(empty);
    } else {
        for (int i = 0; i < m_lines.size(); ++i) {
            layout->addWidget(new ServiceItemTile(
                m_lines[i], code, tag,
                [this, i] {
                    runDetached(showItemEditor(currency(), m_products, i),
                                QStringLiteral("Service item dialog failed: "));
                },
                [this, i] { deleteLine(i); }, content));
        }
        // Empty when the lines are too large to total; the row then shows a dash instead of a
        // wrong sum. save() refuses such lines for the same reason.
        const std::optional<QuoteTotals> sums = totals();
        QLabel* total =
            addTotalRow(layout, content,
                        text(QStringLiteral("Kalemler toplamı"), QStringLiteral("Items total")),
                        sums ? Money{sums->totalMinor, code}.format(tag) : QStringLiteral("—"),
                        TextRole::headlineSmall);
        total->setObjectName(QStringLiteral("service-items-total"));
        QFont bold = total->font();
        bold.setWeight(QFont::Bold);
        total->setFont(bold);
    }
    m_linesContent = content;
    m_linesBox->addWidget(content);
    // Added to a visible parent, the new widget would be shown by the layout only on the next turn
    // of the event loop, leaving a gap after the old one was hidden.
    content->show();
}

void ServiceFormEditorScreen::deleteLine(int index) {
    if (index < 0 || index >= m_lines.size())
        return;
    // Removed at once, and the received amount stays as it is.
    m_lines.removeAt(index);
    refreshLines();
}

// Works out the new text from what the field holds now and the lines after the change, so it must
// run once m_lines is up to date. showItemEditor() calls it after adding or changing a line;
// deleteLine() leaves it out on purpose.
void ServiceFormEditorScreen::applyReceivedAmountFill() {
    m_received->setText(receivedAmountAfterLineChange(m_received->text(), m_lines));
}

// Lets the user pick a day from about ten years back to one year ahead. The clock is copied before
// the wait, so the range and the conversion back to an instant use the same time zone. Without a
// container the system clock is used.
QCoro::Task<void> ServiceFormEditorScreen::pickDate() {
    platform::ProviderContainer* providers = container();
    const AppClock clock = providers ? providers->read(clockProvider) : AppClock::system();
    // The range is taken now, at the tap.
    const QDate today = clock.currentTime().date();
    DatePickerRequest request;
    request.initial = clock.localDate(m_serviceDate);
    request.first = today.addDays(-3650);
    request.last = today.addDays(365);
    request.cancelLabel = text(QStringLiteral("İptal"), QStringLiteral("Cancel"));
    request.confirmLabel = text(QStringLiteral("Tamam"), QStringLiteral("OK"));
    // The screen may be closed while the picker is open. The guard tells whether it is still
    // there, and it must be asked before any member is touched after co_await.
    ScreenGuard guard(this);
    QCoro::Task<std::optional<QDate>> picking = showDatePicker(this, request);
    const std::optional<QDate> picked = co_await std::move(picking);
    if (!picked || !guard)
        co_return;
    // The start of the picked day, on the calendar the dates are shown in:
    // its first instant, which is not 00:00 where the clocks skip midnight.
    m_serviceDate = picked->startOfDay(clock.timeZone);
    refreshDate();
}

// Adds a line when index is empty, otherwise changes the line at that position. The arguments are
// taken by value because the coroutine goes on after its caller has returned, when references to
// the caller's temporaries would dangle.
QCoro::Task<void> ServiceFormEditorScreen::showItemEditor(QString currency, QList<Product> products,
                                                          std::optional<int> index) {
    std::optional<QuoteItem> current;
    if (index) {
        if (*index < 0 || *index >= m_lines.size())
            co_return;
        current = m_lines[*index];
    }
    ScreenGuard guard(this);
    AppDialog* dialog =
        ServiceItemDialog::show(this, std::move(products), std::move(currency), current, tr());
    const std::optional<QuoteItem> item = co_await dialog->resultAs<QuoteItem>();
    // An empty result means that the dialog was closed without an item, and the lines and the
    // received amount then stay as they were.
    if (!item || !guard)
        co_return;
    if (index) {
        // The line may have gone meanwhile; a changed line keeps its place.
        if (*index >= m_lines.size())
            co_return;
        m_lines[*index] = *item;
    } else {
        m_lines.append(*item);
    }
    applyReceivedAmountFill();
    refreshLines();
}

// Reads the fields as they are at this moment, without checking them. Before the views exist it
// falls back to the saved form, or to an empty draft for a new one, so it can be called at any
// time.
ServiceFormDraft ServiceFormEditorScreen::draft() const {
    if (!m_title)
        return m_form ? ServiceFormDraft::of(*m_form) : ServiceFormDraft();
    ServiceFormDraft draft;
    draft.title = m_title->text();
    draft.technicianName = m_technician->text();
    draft.equipment = m_equipment->text();
    draft.faultDescription = m_fault->text();
    draft.workPerformed = m_work->text();
    draft.notes = m_notes->text();
    draft.customerApprovalName = m_approval->text();
    draft.receivedAmount = m_received->text();
    draft.lines = m_lines;
    draft.serviceDate = m_serviceDate;
    return draft;
}

// The flag is set first because applyThemeColours() reads it: with saving off it puts the icon
// back, which it would skip if the flag were still on. Needs the views, so it must not run before
// createContent().
void ServiceFormEditorScreen::setSaving(bool saving) {
    m_saving = saving;
    m_saveAction->setEnabled(!saving);
    if (saving)
        m_saveAction->setIcon(QIcon());
    else
        applyThemeColours();
    m_saveProgress->setVisible(saving);
    m_submit->setEnabled(!saving);
}

// Checks the input, takes a number for a new form, stores it and closes the page with the result.
// All checks that end it early come before setSaving(true), so the buttons need no reset there.
// From that point each path must reach the end of the function, or both buttons would stay
// disabled.
QCoro::Task<void> ServiceFormEditorScreen::save() {
    if (m_saving || !m_customer)
        co_return;
    // Every field shows its own message; nothing else happens.
    const bool customerValid = m_customer->validate();
    // The customer and the fields are checked in separate statements, so a missing customer does
    // not keep the fields from showing their messages. The three fields listed are the ones given
    // a validator; another field with a validator has to be added here to be checked.
    const bool fieldsValid = validateFields({m_title, m_work, m_received});
    if (!customerValid || !fieldsValid)
        co_return;

    platform::ProviderContainer* providers = container();
    if (!providers)
        co_return;
    // The values are read fresh from the providers, and the customer is looked up by id, so the
    // form is built from the current customer record. An id that is no longer in the list leaves
    // the customer empty and ends the save.
    const auto organization = providers->read(organizationProvider).valueOrNull();
    const std::optional<QString> userId = providers->read(currentUserIdProvider);
    const QList<Customer> customers =
        providers->read(customersProvider).valueOrNull().value_or(QList<Customer>());
    std::optional<Customer> customer;
    for (const Customer& c : customers) {
        if (m_customerId && c.id == *m_customerId)
            customer = c;
    }
    // Nothing to store it for: the screen stays as it is.
    if (!organization || !*organization || !userId || !customer)
        co_return;
    const Organization org = **organization;

    setSaving(true);
    // From here on the work can outlast the screen. The repository, the analytics service, the
    // edited form and the input are held in locals, so storing goes on without the screen;
    // whatever touches a member after a co_await asks the guard first.
    ScreenGuard guard(this);
    const std::shared_ptr<ServiceFormRepository> repository =
        providers->read(serviceFormRepositoryProvider);
    const std::shared_ptr<AnalyticsService> analytics = providers->read(analyticsServiceProvider);
    const std::optional<ServiceForm> edited = m_form;
    // What the fields hold now, for a save that outlives the screen.
    ServiceFormDraft input = draft();
    try {
        // Lines too large to total cannot be stored: fail before a number
        // is taken for nothing.
        if (!totalsOf(input.lines))
            throw ArgumentError(QStringLiteral("The lines are too large to total."));
        // An edited form keeps its number; only a new one has a number allocated, which is also
        // the only wait before the form is built.
        QString number = edited ? edited->number : QString();
        if (!edited)
            number = co_await repository->allocateNumber(org.id);
        // The fields stay editable while the number is taken: the form is
        // built from what they hold once it is there.
        if (guard)
            input = draft();
        const ServiceForm form = input.toForm(edited, org, *customer, number);
        // A copy that can still change, because a new form learns its id only from create(). The
        // page that opened the editor needs that id to work with the form it gets back.
        ServiceForm saved = form;
        if (!edited) {
            saved.id = co_await repository->create(form, *userId);
            reportEvent(analytics, QStringLiteral("service_form_created"));
        } else {
            co_await repository->update(form, *userId);
        }
        if (guard)
            closePageOf(this, saved);
    } catch (...) {
        qDebug().noquote() << QStringLiteral("Service form save failed: ") +
                                  errorText(std::current_exception());
        if (guard) {
            showSnackBar(this,
                         text(QStringLiteral("Servis formu kaydedilemedi. Lütfen tekrar deneyin."),
                              QStringLiteral("The service form could not be saved. Please try "
                                             "again.")));
        }
    }
    // Asked once more, since the page was closed above if the save succeeded. After a failure this
    // enables both buttons again for another try, with the typed input still in the fields.
    if (guard)
        setSaving(false);
}

}  // namespace dorvane::app
