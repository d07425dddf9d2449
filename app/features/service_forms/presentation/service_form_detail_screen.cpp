/*
 * Shows one stored service form as a page and runs what can be done with it: edit, delete, make or
 * share a PDF, and e-mail it. The first build creates the frame with its bar; this and each later
 * build take customer and organisation from the providers and render the content anew from them
 * and m_form. The actions are coroutines that keep what they need in locals and test a ScreenGuard
 * after a wait before they touch the screen. PDF, share and e-mail are held to one at a time by
 * m_busy, while editing and deleting stay possible.
 */
#include "app/features/service_forms/presentation/service_form_detail_screen.h"

#include <QClipboard>
#include <QDebug>
#include <QGuiApplication>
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
#include "app/core/design_system/components/app_button.h"
#include "app/core/design_system/components/app_card.h"
#include "app/core/design_system/components/app_section_header.h"
#include "app/core/design_system/components/tinted_icon_box.h"
#include "app/core/design_system/detail_page_frame.h"
#include "app/core/design_system/fit_label.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/design_system/snack_bar.h"
#include "app/core/design_system/wrap_layout.h"
#include "app/core/localization/app_localizations.h"
#include "app/core/localization/date_formats.h"
#include "app/core/money/money.h"
#include "app/core/pdf/pdf_service_form_service.h"
#include "app/core/routing/page_navigation.h"
#include "app/core/services/analytics_service.h"
#include "app/core/services/clock.h"
#include "app/core/services/pdf_file_exporter.h"
#include "app/core/services/providers.h"
#include "app/core/theme/app_theme.h"
#include "app/core/web/web_failure_text.h"
#include "app/features/customers/application/customers_providers.h"
#include "app/features/quotes/application/quotes_providers.h"
#include "app/features/quotes/data/quote_delivery_service.h"
#include "app/features/service_forms/application/service_forms_providers.h"
#include "app/features/service_forms/data/service_form_repository.h"
#include "app/features/service_forms/domain/service_form_report.h"
#include "app/features/service_forms/domain/service_form_rules.h"
#include "app/features/service_forms/presentation/service_form_editor_screen.h"
#include "app/features/service_forms/presentation/service_form_widgets.h"
#include "platform/router/router.h"
#include "platform/state/provider_container.h"
#include "platform/state/provider_watcher.h"

namespace dorvane::app {

namespace {

constexpr int kMaxContentWidth = 980;
constexpr int kInfoCardsRowMinWidth = 700;
const QColor kSentGreen(0x15803D);
// emailPdf names its progress message with this and later finds it again by the same name, so both
// places must use the constant.
const QString kEmailProgressName = QStringLiteral("service-form-email-progress");

// Installs the layout on `owner`, which must not have one yet. The margins start at zero; a caller
// that wants padding sets it afterwards, as ReportSection does.
QVBoxLayout* column(QWidget* owner, int spacing) {
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

// A heading of a card: an icon in the primary colour and the title.
QHBoxLayout* cardHeading(const QString& icon, const QString& title, QWidget* owner) {
    // The row has no parent until the caller adds it to a layout, while the icon and the label
    // belong to `owner` from the start. The label takes all the width the icon leaves and wraps
    // within it.
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    auto* glyph = new AppIconLabel(icon, 20, owner);
    glyph->setColor(AppTheme::current().colorScheme.primary);
    row->addWidget(glyph);
    QLabel* label = makeLabel(title, TextRole::titleMedium, owner);
    label->setObjectName(QStringLiteral("card-title"));
    label->setWordWrap(true);
    row->addWidget(label, 1);
    return row;
}

// The button starts without a parent and gets one when it is added to a widget's layout. `key`
// becomes the object name and is not shown to the user.
QPushButton* tonalButton(const QString& label, const QString& icon, const QString& key) {
    auto* button = new QPushButton(label);
    button->setObjectName(key);
    button->setProperty("variant", "tonal");
    button->setIcon(AppIcons::icon(icon, AppTheme::current().colorScheme.onSecondaryContainer, 18));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

}  // namespace

// --- InfoCard ---

InfoCard::InfoCard(const QString& icon, const QString& title, const QStringList& lines,
                   QWidget* parent)
    : QWidget(parent) {
    // A default name: render gives the customer card and the form card names of their own
    // afterwards.
    setObjectName(QStringLiteral("service-info-card"));
    auto* content = new QWidget;
    auto* layout = column(content, 6);
    layout->addLayout(cardHeading(icon, title, content));
    layout->addSpacing(4);
    for (const QString& line : lines) {
        // Callers may pass fields as they are, blank ones included. A customer made from the form
        // alone has no contact name, phone, e-mail or address, so its card shows just the name.
        if (line.trimmed().isEmpty())
            continue;
        // An address or a name of one long word wraps inside it.
        QLabel* label = makeWrappingLabel(line, TextRole::bodyMedium, content);
        label->setObjectName(QStringLiteral("info-line"));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(label);
    }
    // Takes up the spare height, so that heading and lines stay together at the top when the card
    // is given more height than they need.
    layout->addStretch(1);
    auto* outer = column(this, 0);
    outer->addWidget(new AppCard(content, QMargins(20, 20, 20, 20), {}, std::nullopt, this));
}

// --- ReportSection ---

ReportSection::ReportSection(const QString& icon, const QString& title, const QString& text,
                             bool highlighted, QWidget* parent)
    : QWidget(parent), m_highlighted(highlighted) {
    setObjectName(QStringLiteral("service-report-section"));
    auto* layout = column(this, 10);
    // The padding sits in this widget's own layout because paintEvent draws the card's background
    // over the whole widget, with no inner card to hold it.
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addLayout(cardHeading(icon, title, this));
    // Running text reads better with air between its lines.
    auto* body = new SpacedText(text, 1.55, this);
    body->setObjectName(QStringLiteral("report-text"));
    layout->addWidget(body);
}

// Fill and border are looked up in the current theme at each paint and not kept, so a repaint is
// enough to show new colours. The highlighted section differs from the others just by a light tint
// of the primary colour.
void ReportSection::paintEvent(QPaintEvent*) {
    const AppThemeData& theme = AppTheme::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor fill = m_highlighted
                            ? blend(theme.palette.surface, theme.colorScheme.primary, 0.045)
                            : theme.palette.surface;
    painter.setPen(QPen(theme.palette.divider, 1));
    painter.setBrush(fill);
    // A pen one pixel wide is centred on its path, so the path is moved in by half a pixel to keep
    // the whole border inside the widget. For a width of 200 it runs from 0.5 to 199.5.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), AppCard::kRadius,
                            AppCard::kRadius);
}

// --- ServiceEmailDeliveryCard ---

ServiceEmailDeliveryCard::ServiceEmailDeliveryCard(const Customer& customer,
                                                   const QString& companyName,
                                                   std::function<void()> onSend, bool tr,
                                                   QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("service-email-delivery-card"));
    // Chooses the text, the button's label and its icon. The click calls the same function in both
    // cases; the screen's handleEmailAction decides anew whether to send or to say that the
    // address is lacking.
    const bool hasAddress = hasEmailAddress(customer);
    auto* panel = new GradientPanel(kBrandDark, kBrandLight, 20, this);
    auto* outer = column(this, 0);
    outer->addWidget(panel);
    // arrange switches the direction of this one layout in place, so the texts and the button
    // never have to move to another layout.
    m_row = new QBoxLayout(QBoxLayout::LeftToRight, panel);
    m_row->setContentsMargins(24, 22, 24, 22);
    auto* texts = new QWidget;
    auto* textColumn = column(texts, 6);
    QLabel* title =
        makeWhiteLabel(pickText(tr, QStringLiteral("Servis formunu müşteriye gönder"),
                                QStringLiteral("Send the service form to the customer")),
                       18, 700);
    title->setWordWrap(true);
    textColumn->addWidget(title);
    const QString body =
        hasAddress
            ? pickText(tr,
                       QStringLiteral("PDF belgesini ve güvenli görüntüleme bağlantısını gönder."),
                       QStringLiteral("Send the PDF and secure viewing link.")) +
                  QLatin1Char('\n') + customer.email.trimmed()
            : pickText(
                  tr,
                  QStringLiteral("Müşterinin e-posta adresini ekleyerek formu doğrudan gönderin."),
                  QStringLiteral("Add the customer email address to send the form directly."));
    QLabel* bodyLabel = makeWhiteWrappingLabel(body, 14, 400, 0.9);
    bodyLabel->setObjectName(QStringLiteral("delivery-text"));
    textColumn->addWidget(bodyLabel);
    // The name is empty while no organisation is loaded; the sender line is then left out and
    // comes with the next render that has one.
    if (!companyName.trimmed().isEmpty()) {
        QLabel* sender = makeWhiteWrappingLabel(companyName.trimmed(), 12, 400, 0.75);
        sender->setObjectName(QStringLiteral("delivery-sender"));
        textColumn->addWidget(sender);
    }

    m_button = new QPushButton(
        hasAddress ? pickText(tr, QStringLiteral("E-posta gönder"), QStringLiteral("Send email"))
                   : pickText(tr, QStringLiteral("E-posta ekle"), QStringLiteral("Add email")));
    m_button->setObjectName(QStringLiteral("service-email-delivery-button"));
    m_button->setIcon(AppIcons::icon(
        hasAddress ? QStringLiteral("send") : QStringLiteral("person_add"), kBrandDark, 18));
    m_button->setCursor(Qt::PointingHandCursor);
    m_button->setStyleSheet(
        QStringLiteral("QPushButton { background: #FFFFFF; color: #064E3B; }"
                       "QPushButton:hover { background: #EAF7F1; }"
                       "QPushButton:disabled { background: rgba(255, 255, 255, 150); color: "
                       "rgba(6, 78, 59, 140); }"));
    // The lambda holds the card, not the function, so a click runs whatever setOnSend stored last
    // and the connection never has to be renewed.
    connect(m_button, &QPushButton::clicked, this, [this] { runAction(m_onSend); });
    m_row->addWidget(texts, 1);
    m_row->addWidget(m_button);
    // Both calls use m_button, and arrange also m_row, so they must stay after the creation and
    // adding of the two. Calling arrange here sets direction and spacing before the first resize
    // event comes.
    arrange();
    setOnSend(std::move(onSend));
}

// The choice between row and column depends on the card's width alone, so it is made again after
// each resize.
void ServiceEmailDeliveryCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

void ServiceEmailDeliveryCard::arrange() {
    // From 650 wide the texts and the button stand in one row; narrower the
    // button goes below the texts, as wide as they are.
    const bool row = width() >= kRowMinWidth;
    m_row->setDirection(row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_row->setSpacing(row ? 24 : 20);
    m_row->setAlignment(m_button, row ? Qt::AlignVCenter : Qt::Alignment());
}

// An empty function turns the button off and any other turns it on. setBusy relies on this to
// block the card while a document action runs.
void ServiceEmailDeliveryCard::setOnSend(std::function<void()> onSend) {
    m_onSend = std::move(onSend);
    m_button->setEnabled(static_cast<bool>(m_onSend));
}

// --- ServiceFormDetailScreen ---

ServiceFormDetailScreen::ServiceFormDetailScreen(ServiceForm form, QWidget* parent)
    : ProviderScreen(parent), m_form(std::move(form)) {
    setObjectName(QStringLiteral("ServiceFormDetailScreen"));
    setAutoFillBackground(true);
    // Until build has looked at the customer list, the customer is made from the form itself, so
    // m_customer already carries the form's customer id and name when the constructor ends.
    m_customer = serviceFormCustomer(std::nullopt, m_form);
}

// Runs once, from the first build, because it needs the container, which the constructor does not
// have. render does nothing before it has made the frame.
void ServiceFormDetailScreen::attached(platform::ProviderContainer& container) {
    // Made here, under the app root, so that the texts follow its language.
    m_timeZone = container.read(clockProvider).timeZone;
    auto* outer = column(this, 0);
    m_frame = new DetailPageFrame(QString(), kMaxContentWidth, this);
    // Both stay enabled while a document action runs.
    m_editAction = m_frame->addAction(
        QStringLiteral("edit"), QString(), QStringLiteral("service-form-edit-action"),
        [this] { runDetached(edit(), QStringLiteral("Service form edit failed: ")); });
    m_deleteAction = m_frame->addAction(
        QStringLiteral("delete_outline"), QString(), QStringLiteral("service-form-delete-action"),
        [this] { runDetached(deleteForm(), QStringLiteral("Service form delete failed: ")); });
    // The title and both labels were passed as empty texts above. They are filled in by the
    // function that lookChanged calls as well, so the words stand in one place.
    showBarTexts();
    outer->addWidget(m_frame);
    // Made while the screen is shown: shown now, not on the next turn.
    m_frame->show();
}

// Needs the frame and both bar actions, so attached calls it after making them. The actions are
// created without a label, which is why each gets its word both as tool tip and as accessible
// name.
void ServiceFormDetailScreen::showBarTexts() {
    m_frame->setTitle(
        text(QStringLiteral("Servis formu detayı"), QStringLiteral("Service form detail")));
    const QString edit = text(QStringLiteral("Düzenle"), QStringLiteral("Edit"));
    m_editAction->setToolTip(edit);
    m_editAction->setAccessibleName(edit);
    const QString remove = text(QStringLiteral("Sil"), QStringLiteral("Delete"));
    m_deleteAction->setToolTip(remove);
    m_deleteAction->setAccessibleName(remove);
}

// Asks the widget's locale at each call and keeps nothing, so texts made after a change of
// language come out in the new one.
bool ServiceFormDetailScreen::tr() const {
    return speaksTurkish(locale());
}

QString ServiceFormDetailScreen::text(const QString& tr, const QString& en) const {
    // The parameter `tr` hides the method of the same name, so the method has to be called through
    // `this`.
    return pickText(this->tr(), tr, en);
}

QString ServiceFormDetailScreen::localeTag() const {
    return localeTagOf(locale());
}

void ServiceFormDetailScreen::build(platform::ProviderWatcher& watcher) {
    // The frame and its bar actions are made a single time. Later builds put new content into the
    // same frame, so the pointers to them stay valid.
    if (!m_created) {
        m_created = true;
        attached(watcher.container());
    }
    const auto customers = watcher.watch(customersProvider);
    // While the list loads or has failed, the form's own stand-in is shown.
    m_customer = serviceFormCustomer(customers.status() == decltype(customers)::Status::Data
                                         ? customers.valueOrNull()
                                         : std::nullopt,
                                     m_form);
    const auto organization = watcher.watch(organizationProvider).valueOrNull();
    // The provider's value is itself optional: the outer level is empty while there is no data,
    // the inner one when the data holds no organisation. Both cases end as an empty
    // m_organization. The member serves the display; pdf and emailPdf read the provider again when
    // they start.
    m_organization = organization ? *organization : std::nullopt;
    render();
}

void ServiceFormDetailScreen::lookChanged() {
    // The report is made anew by the build that follows, in the new colours
    // and words; the bar above it stays and takes the new words here.
    if (m_frame)
        showBarTexts();
}

// Makes the whole page from m_form, m_customer and m_organization, so no label is ever updated in
// place. The blocks are added in reading order, and the busy state is passed on last, once the new
// buttons exist.
void ServiceFormDetailScreen::render() {
    if (!m_frame)
        return;
    // The buttons listed here belong to the content that is about to be replaced. actionRow fills
    // the list again with the new ones.
    m_documentButtons.clear();
    auto* content = new QWidget;
    auto* blocks = column(content, 16);
    const QString tag = localeTag();

    blocks->addWidget(headerCard());
    blocks->addWidget(actionRow());
    // The card is made with an empty function, so its button starts turned off. The call of
    // setBusy at the end of render gives it the real one, unless a document action is running.
    m_deliveryCard = new ServiceEmailDeliveryCard(
        m_customer, m_organization ? m_organization->name : QString(), {}, tr(), content);
    blocks->addWidget(m_deliveryCard);

    // The technician goes in unchecked, since InfoCard drops blank lines. The date is formatted
    // with the same pattern and time zone as in the header, so both places show the same day.
    QStringList formLines{m_form.technicianName};
    if (!m_form.equipment.isEmpty())
        formLines << m_form.equipment;
    formLines << formatDateSkeleton(m_form.serviceDate, QStringLiteral("yMMMMd"), tag, m_timeZone);
    auto* infoRow = new QWidget(content);
    infoRow->setObjectName(QStringLiteral("service-info-row"));
    auto* infoLayout = new BreakpointRowLayout(kInfoCardsRowMinWidth, 2, 16, infoRow);
    auto* customerCard = new InfoCard(QStringLiteral("business"),
                                      text(QStringLiteral("Müşteri"), QStringLiteral("Customer")),
                                      {m_customer.name, m_customer.contactName, m_customer.phone,
                                       m_customer.email, m_customer.address});
    customerCard->setObjectName(QStringLiteral("service-customer-card"));
    auto* formCard = new InfoCard(
        QStringLiteral("assignment"),
        text(QStringLiteral("Form bilgileri"), QStringLiteral("Form details")), formLines);
    formCard->setObjectName(QStringLiteral("service-form-card"));
    infoLayout->addWidget(customerCard);
    infoLayout->addWidget(formCard);
    blocks->addWidget(infoRow);

    if (!m_form.faultDescription.isEmpty()) {
        auto* fault = new ReportSection(
            QStringLiteral("report_problem"),
            text(QStringLiteral("Hizmet açıklaması"), QStringLiteral("Service description")),
            m_form.faultDescription, false, content);
        fault->setObjectName(QStringLiteral("service-fault-section"));
        blocks->addWidget(fault);
    }
    // This section is shown even when its text is empty, unlike the service description above and
    // the notes below, which are left out then.
    auto* work =
        new ReportSection(QStringLiteral("build"),
                          text(QStringLiteral("Yapılan işlem"), QStringLiteral("Work performed")),
                          m_form.workPerformed, true, content);
    work->setObjectName(QStringLiteral("service-work-section"));
    blocks->addWidget(work);
    // Heading and card come and go together. A form without lines shows neither, and with them
    // goes the items' total, which stands inside the card.
    if (!m_form.items.isEmpty()) {
        auto* header = new AppSectionHeader(
            text(QStringLiteral("Malzeme ve hizmetler"), QStringLiteral("Materials & services")),
            QStringLiteral("inventory_2"), QString(), nullptr, content);
        blocks->addWidget(header);
        blocks->addWidget(itemsCard());
    }
    blocks->addWidget(receivedCard());
    blocks->addWidget(new AppSectionHeader(
        text(QStringLiteral("Teslim ve onay"), QStringLiteral("Handover & approval")),
        QStringLiteral("handshake"), QString(), nullptr, content));
    blocks->addWidget(handoverCard());
    if (!m_form.notes.isEmpty()) {
        auto* notes =
            new ReportSection(QStringLiteral("sticky_note_2"),
                              text(QStringLiteral("Ek notlar"), QStringLiteral("Additional notes")),
                              m_form.notes, false, content);
        notes->setObjectName(QStringLiteral("service-notes-section"));
        blocks->addWidget(notes);
    }
    // The frame keeps where the page was scrolled to.
    m_frame->setContent(content);
    // The new buttons are created enabled. When the page is rendered again in the middle of a PDF
    // or an e-mail, this turns them off at once, so the running action keeps the others blocked.
    setBusy(m_busy);
}

QWidget* ServiceFormDetailScreen::headerCard() {
    const QString tag = localeTag();
    auto* panel = new GradientPanel(kBrandDark, kBrandLight, 24);
    panel->setObjectName(QStringLiteral("service-form-header"));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(8);
    auto* numberRow = new QHBoxLayout;
    numberRow->setSpacing(8);
    auto* icon = new AppIconLabel(QStringLiteral("business"), 20, panel);
    icon->setColor(Qt::white);
    numberRow->addWidget(icon);
    QLabel* number = makeWhiteLabel(m_form.number, 14, 600, 0.9);
    number->setObjectName(QStringLiteral("header-number"));
    numberRow->addWidget(number, 1);
    layout->addLayout(numberRow);
    QLabel* title = makeWhiteLabel(m_form.title, 24, 700);
    title->setObjectName(QStringLiteral("header-title"));
    title->setWordWrap(true);
    layout->addWidget(title);
    // Takes the name stored in the form, while the customer card shows the entry of the customer
    // list. After the customer was renamed the two can differ.
    QLabel* customerLine = makeWhiteLabel(
        m_form.customerName + QStringLiteral(" · ") +
            formatDateSkeleton(m_form.serviceDate, QStringLiteral("yMMMMd"), tag, m_timeZone),
        14, 400, 0.86);
    customerLine->setObjectName(QStringLiteral("header-customer"));
    customerLine->setWordWrap(true);
    layout->addWidget(customerLine);
    layout->addSpacing(8);
    layout->addWidget(makeWhiteLabel(
        text(QStringLiteral("Alınan toplam tutar"), QStringLiteral("Total amount received")), 13,
        500, 0.8));
    QLabel* amount =
        makeWhiteLabel(Money{m_form.receivedAmountMinor, m_form.currency}.format(tag), 30, 700);
    amount->setObjectName(QStringLiteral("header-received"));
    layout->addWidget(amount);
    return panel;
}

// The buttons' functions read m_customer at the click, so they work with the customer of the
// latest build and not with the one known when the row was made.
QWidget* ServiceFormDetailScreen::actionRow() {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("service-form-actions"));
    auto* flow = new WrapLayout(row, 12, 12);
    auto* create = new AppButton(
        text(QStringLiteral("PDF oluştur"), QStringLiteral("Create PDF")),
        [this] { runDetached(pdf(m_customer), QStringLiteral("Service PDF failed: ")); },
        QStringLiteral("picture_as_pdf"));
    create->setObjectName(QStringLiteral("service-form-pdf"));
    flow->addWidget(create);
    QPushButton* share = tonalButton(text(QStringLiteral("Paylaş"), QStringLiteral("Share")),
                                     QStringLiteral("share"), QStringLiteral("service-form-share"));
    connect(share, &QPushButton::clicked, this,
            [this] { runDetached(pdf(m_customer, true), QStringLiteral("Service PDF failed: ")); });
    flow->addWidget(share);
    QPushButton* email =
        tonalButton(text(QStringLiteral("E-posta gönder"), QStringLiteral("Send email")),
                    QStringLiteral("email"), QStringLiteral("service-form-email"));
    // Leads to the same handler as the button of the delivery card, so both treat a customer
    // without an address alike.
    connect(email, &QPushButton::clicked, this, [this] {
        runDetached(handleEmailAction(m_customer), QStringLiteral("Service form email failed: "));
    });
    flow->addWidget(email);
    auto* editButton = new AppButton(
        text(QStringLiteral("Düzenle"), QStringLiteral("Edit")),
        [this] { runDetached(edit(), QStringLiteral("Service form edit failed: ")); },
        QStringLiteral("edit"), false, true);
    editButton->setObjectName(QStringLiteral("service-form-edit"));
    flow->addWidget(editButton);
    // These three are what setBusy turns on and off. The edit button is left out on purpose of
    // that list, as is the edit action in the bar, so the form can be edited while a document is
    // being made.
    m_documentButtons = {create, share, email};
    return row;
}

QWidget* ServiceFormDetailScreen::itemsCard() {
    const QString tag = localeTag();
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("service-items-card"));
    auto* layout = column(content, 12);
    for (const QuoteItem& item : m_form.items) {
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        QLabel* name = makeWrappingLabel(item.name, TextRole::titleSmall, content);
        name->setObjectName(QStringLiteral("item-name"));
        texts->addWidget(name);
        QLabel* quantity =
            makeLabel(quantityText(item.quantityMilli) + QLatin1Char(' ') + item.unit,
                      TextRole::bodySmall, content);
        quantity->setObjectName(QStringLiteral("item-quantity"));
        texts->addWidget(quantity);
        row->addLayout(texts, 1);
        // Whole, beside a name that gives way.
        auto* amountLabel = new FitLabel(lineAmountText(item, m_form.currency, tag),
                                         TextRole::titleSmall, -1, Qt::AlignRight, content);
        amountLabel->setObjectName(QStringLiteral("item-amount"));
        row->addWidget(amountLabel, 0, Qt::AlignTop);
        layout->addLayout(row);
    }
    // The total is the one stored with the form, not a sum of the rows above, so it stays as it
    // was saved whatever the rows' amounts add up to.
    QLabel* total = addTotalRow(
        layout, content, text(QStringLiteral("Kalemler toplamı"), QStringLiteral("Items total")),
        Money{m_form.totals.totalMinor, m_form.currency}.format(tag), TextRole::titleMedium);
    total->setObjectName(QStringLiteral("items-total"));
    total->setProperty("role", "primary");
    return new AppCard(content, QMargins(20, 20, 20, 20));
}

// The received amount is a field of its own beside the items' total and may differ from it. It is
// the same value that the header shows in large type.
QWidget* ServiceFormDetailScreen::receivedCard() {
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    row->addWidget(new TintedIconBox(QStringLiteral("payments"),
                                     {.side = 44, .radius = 12, .iconSize = 22, .tint = 0.12},
                                     content));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(makeLabel(
        text(QStringLiteral("Alınan toplam tutar"), QStringLiteral("Total amount received")),
        TextRole::bodyMedium, content));
    QLabel* amount =
        makeLabel(Money{m_form.receivedAmountMinor, m_form.currency}.format(localeTag()),
                  TextRole::headlineSmall, content);
    amount->setObjectName(QStringLiteral("received-amount"));
    texts->addWidget(amount);
    row->addLayout(texts, 1);
    auto* card = new AppCard(
        content, QMargins(20, 20, 20, 20), {},
        blend(AppTheme::current().palette.surface, AppTheme::current().colorScheme.primary, 0.055));
    card->setObjectName(QStringLiteral("service-received-card"));
    return card;
}

QWidget* ServiceFormDetailScreen::handoverCard() {
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    auto* icon = new AppIconLabel(QStringLiteral("edit"), 24, content);
    icon->setColor(AppTheme::current().colorScheme.primary);
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    // An empty approval name stands for a form not yet approved. ServiceFormDraft::toForm trims
    // its texts, so a name typed as blanks counts as empty here too.
    QLabel* name = makeWrappingLabel(m_form.customerApprovalName.isEmpty()
                                         ? text(QStringLiteral("Müşteri imzası bekleniyor"),
                                                QStringLiteral("Awaiting customer signature"))
                                         : m_form.customerApprovalName,
                                     TextRole::titleSmall, content);
    name->setObjectName(QStringLiteral("approval-name"));
    texts->addWidget(name);
    QLabel* note =
        makeLabel(text(QStringLiteral("PDF’de müşteri onayı ve firma kaşe/imza alanı hazırdır."),
                       QStringLiteral("Customer approval and company signature areas are "
                                      "ready in the PDF.")),
                  TextRole::bodySmall, content);
    note->setWordWrap(true);
    texts->addWidget(note);
    row->addLayout(texts, 1);
    auto* card = new AppCard(content, QMargins(20, 20, 20, 20));
    card->setObjectName(QStringLiteral("service-handover-card"));
    return card;
}

// The one switch for a running document action. It keeps the state that pdf and emailPdf test
// before they start, and passes it on to the buttons now on the page. render calls it again with
// the kept state after replacing those buttons.
void ServiceFormDetailScreen::setBusy(bool busy) {
    m_busy = busy;
    for (const QPointer<QPushButton>& button : m_documentButtons) {
        // The list holds guarded pointers, which turn null when a button is deleted together with
        // old content, so such an entry is skipped.
        if (button)
            button->setEnabled(!busy);
    }
    if (m_deliveryCard) {
        // While busy the card gets an empty function, which turns its button off. Otherwise it
        // gets the real handler, which reads m_customer at the click.
        m_deliveryCard->setOnSend(busy ? std::function<void()>() : [this] {
            runDetached(handleEmailAction(m_customer),
                        QStringLiteral("Service form email failed: "));
        });
    }
}

// Opens the editor as a page of its own and waits until it closes. Leaving it without a saved form
// changes nothing here; a saved form replaces m_form and the page is built again.
QCoro::Task<void> ServiceFormDetailScreen::edit() {
    ScreenGuard guard(this);
    // The copy goes to the editor and to the route's extra value, so neither of them refers to
    // this screen's member, which may change or go away while the editor is open.
    const ServiceForm current = m_form;
    // Named here rather than made inside the awaited call: g++ 12 destroys
    // lambdas that are temporaries of a co_await expression twice.
    const std::function<QWidget*()> page = [current] {
        return new ServiceFormEditorScreen(current);
    };
    QCoro::Task<std::any> closed =
        pushPage(this, QStringLiteral("/service-forms/edit"), std::any(current), page);
    std::any result = co_await std::move(closed);
    // The pointer form of any_cast gives null instead of throwing when the value is empty or of
    // another type. The type must match exactly: an editor that closed with an optional or a
    // pointer to a form would count as not saved.
    const ServiceForm* saved = std::any_cast<ServiceForm>(&result);
    if (!saved || !guard)
        co_return;
    m_form = *saved;
    // The saved form may name another customer than before. Until the rebuild has looked in the
    // list again, the customer is made from the new form, so that an old one is not kept beside
    // it.
    m_customer = serviceFormCustomer(std::nullopt, m_form);
    rebuild();
}

// Asks first, then has the repository soft-delete the form and closes the page. Repository, user
// and form id are fetched before the dialog opens, so a confirmed delete still goes through when
// the screen has gone away in the meantime.
QCoro::Task<void> ServiceFormDetailScreen::deleteForm() {
    platform::ProviderContainer* providers = container();
    if (!providers)
        co_return;
    const std::shared_ptr<ServiceFormRepository> repository =
        providers->read(serviceFormRepositoryProvider);
    std::optional<QString> userId = providers->read(currentUserIdProvider);
    const QString formId = m_form.id;
    ScreenGuard guard(this);
    AppDialog* dialog = showAlertDialog(
        this, text(QStringLiteral("Servis formunu sil"), QStringLiteral("Delete service form")),
        text(QStringLiteral("Bu servis formu listeden kaldırılacak."),
             QStringLiteral("This service form will be removed from the list.")),
        {DialogAction{text(QStringLiteral("Vazgeç"), QStringLiteral("Cancel")), false,
                      DialogAction::Style::Text, QStringLiteral("service-form-delete-cancel")},
         DialogAction{text(QStringLiteral("Sil"), QStringLiteral("Delete")), true,
                      DialogAction::Style::Tonal, QStringLiteral("service-form-delete-confirm")}},
        DialogOptions{true, 560, QStringLiteral("service-form-delete-dialog")});
    const std::optional<bool> answer = co_await dialog->resultAs<bool>();
    // A dialog that closes without an answer gives no value and counts as a cancel.
    if (!answer || !*answer)
        co_return;
    // The signed-in user as of now, when the screen can still tell.
    if (guard) {
        if (platform::ProviderContainer* now = container())
            userId = now->read(currentUserIdProvider);
    }
    // The repository wants to know who deletes. With nobody signed in, which includes a sign-out
    // noticed after the dialog, nothing is deleted and the page stays.
    if (!userId)
        co_return;
    try {
        // From here on the work uses locals alone. They live in the coroutine, so it does not
        // matter to the repository call whether the screen is still there.
        co_await repository->softDelete(formId, *userId);
    } catch (...) {
        // The form stays listed; the screen stays open.
        qDebug().noquote() << QStringLiteral("Service form delete failed: ") +
                                  errorText(std::current_exception());
        co_return;
    }
    // Reached after a successful delete only, since the failure path has returned before. Without
    // the guard the call would be made for a screen that may be gone.
    if (guard)
        closePageOf(this);
}

// Makes the PDF and hands it to the system's share sheet or to the export. The customer is taken
// by value, because a build during the wait may replace m_customer while the PDF is being made.
QCoro::Task<void> ServiceFormDetailScreen::pdf(Customer customer, bool systemShare) {
    platform::ProviderContainer* providers = container();
    // There is no wait between this test and setBusy(true) below, so a second click finds m_busy
    // set and cannot start a second PDF.
    if (!providers || m_busy)
        co_return;
    const auto organization = providers->read(organizationProvider).valueOrNull();
    // Both levels of the optional must hold a value. This return comes before the busy state is
    // set, so nothing has to be undone.
    if (!organization || !*organization)
        co_return;
    const Organization org = **organization;
    const std::shared_ptr<AnalyticsService> analytics = providers->read(analyticsServiceProvider);
    const QString tag = localeTag();
    // Editing stays possible while the PDF is made and may replace m_form. With one copy for the
    // whole run, the document, its file name and the share texts all belong to the same form.
    const ServiceForm form = m_form;
    setBusy(true);
    ScreenGuard guard(this);
    try {
        const QByteArray bytes =
            co_await PdfServiceFormService::generate(customer, form, true, tag, org);
        if (!guard)
            co_return;
        const QString fileName = serviceFormPdfFileName(form);
        if (systemShare) {
            // The place in the window from which the share sheet is to open: this screen's
            // rectangle in window coordinates, or one unit around the window's centre when the
            // screen is hidden or has no size. In a window of 800 x 600 the latter starts at
            // 399.5, 299.5 and is 1 x 1.
            QRectF origin;
            if (isVisible() && !size().isEmpty()) {
                origin = QRectF(QPointF(mapTo(window(), QPoint(0, 0))), QSizeF(size()));
            } else {
                const QPointF centre = QRectF(window()->rect()).center();
                origin = QRectF(centre - QPointF(0.5, 0.5), QSizeF(1, 1));
            }
            const ServiceFormShareTexts texts = serviceFormShareTexts(org.name, form.number);
            co_await PdfFileExporter::share(bytes, fileName, origin, texts.subject, texts.text,
                                            texts.title);
        } else {
            co_await PdfFileExporter::exportPdf(bytes, fileName);
        }
        // Reported once the share or export call has returned without an exception, so a failed
        // one is not counted. The service is held by a shared pointer and this step does not touch
        // the screen, hence no test of the guard.
        reportEvent(
            analytics, QStringLiteral("service_form_pdf_generated"),
            AnalyticsParameters{{QStringLiteral("share_method"),
                                 systemShare ? QStringLiteral("system") : QStringLiteral("pdf")}});
    } catch (...) {
        qDebug().noquote() << QStringLiteral("Service PDF failed: ") +
                                  errorText(std::current_exception());
        // The message needs the screen for its language and its place, so without the screen the
        // failure is just written to the log.
        if (guard)
            showSnackBar(this, text(QStringLiteral("PDF oluşturulamadı."),
                                    QStringLiteral("Could not create PDF.")));
    }
    // Success and failure both come through here, so the buttons are turned on again either way.
    // The early return after generating skips it because the busy flag went away with the screen.
    if (guard)
        setBusy(false);
}

// The single entry for both e-mail buttons. With an address it goes on to emailPdf and waits for
// it; without one it shows a message whose action leads to the customers page, and returns without
// waiting for that action.
QCoro::Task<void> ServiceFormDetailScreen::handleEmailAction(Customer customer) {
    if (hasEmailAddress(customer)) {
        co_await emailPdf(customer);
        co_return;
    }
    // The message can outlast this screen, so its action holds a guarded pointer and does nothing
    // once the screen is deleted.
    QPointer<ServiceFormDetailScreen> self(this);
    SnackBarRequest request;
    request.message = text(QStringLiteral("Müşterinin e-posta adresi bulunmuyor."),
                           QStringLiteral("The customer does not have an email address."));
    request.objectName = QStringLiteral("service-form-missing-email");
    // With an action it stays until it is used or closed.
    request.action =
        SnackBarAction{text(QStringLiteral("E-posta ekle"), QStringLiteral("Add email")), [self] {
                           if (!self)
                               return;
                           if (platform::Router* router = platform::Router::maybeOf(self))
                               router->go(QStringLiteral("/customers"));
                       }};
    if (SnackBarMessenger* messenger = SnackBarMessenger::of(this))
        messenger->show(request);
}

// Runs in fixed steps: ask for confirmation, show the progress message, make the PDF, send it,
// then show the link. The busy state is set after the confirmation, so a cancelled dialog leaves
// nothing to undo.
QCoro::Task<void> ServiceFormDetailScreen::emailPdf(Customer customer) {
    platform::ProviderContainer* providers = container();
    if (!providers || m_busy)
        co_return;
    const auto organization = providers->read(organizationProvider).valueOrNull();
    if (!organization || !*organization)
        co_return;
    // Copied before the dialog opens, so the sender named in the question is the one that the PDF
    // and the e-mail are made with, even if the organisation changes while the user decides.
    const Organization org = **organization;
    const std::shared_ptr<QuoteDeliveryService> delivery =
        providers->read(quoteDeliveryServiceProvider);
    const std::shared_ptr<AnalyticsService> analytics = providers->read(analyticsServiceProvider);
    ScreenGuard guard(this);

    AppDialog* confirm = showAlertDialog(
        this,
        text(QStringLiteral("Servis formunu e-posta ile gönder"),
             QStringLiteral("Email service form")),
        text(QStringLiteral(
                 "%1 adresine %2 adına PDF ve güvenli görüntüleme bağlantısı gönderilecek."),
             QStringLiteral("A PDF and secure viewing link will be sent to %1 on behalf of %2."))
            .arg(customer.email.trimmed(), org.name),
        {DialogAction{text(QStringLiteral("Vazgeç"), QStringLiteral("Cancel")), false,
                      DialogAction::Style::Text, QStringLiteral("service-form-email-cancel")},
         DialogAction{text(QStringLiteral("Gönder"), QStringLiteral("Send")), true,
                      DialogAction::Style::Filled, QStringLiteral("service-form-email-send"),
                      QStringLiteral("forward_to_inbox")}},
        DialogOptions{true, 560, QStringLiteral("service-form-email-dialog")});
    const std::optional<bool> answer = co_await confirm->resultAs<bool>();
    // m_busy was tested before the dialog, but the dialog's answer may take any length of time.
    // The second test catches a document action that has started since, and no wait lies between
    // it and setBusy(true).
    if (!answer || !*answer || !guard || m_busy)
        co_return;

    setBusy(true);
    SnackBarMessenger* messenger = SnackBarMessenger::of(this);
    // The sending can outlast the messenger as well as the screen, so later steps reach it through
    // a guarded pointer.
    QPointer<SnackBarMessenger> messengerAlive(messenger);
    SnackBarRequest progress;
    progress.message = text(QStringLiteral("Servis formu e-postası hazırlanıyor…"),
                            QStringLiteral("Preparing service form email…"));
    progress.duration = kDeliveryProgressLimit;
    progress.objectName = kEmailProgressName;
    progress.progress = true;
    if (messenger)
        messenger->show(progress);
    // Hides the progress message and nothing else: when another message has taken its place, the
    // names differ and that one stays. For the same reason a second call at the end does nothing
    // once the progress message is gone.
    const auto hideProgress = [messengerAlive] {
        if (messengerAlive && messengerAlive->current() &&
            messengerAlive->current()->objectName() == kEmailProgressName)
            messengerAlive->hideCurrent();
    };

    const QString tag = localeTag();
    // Copied after the confirmation, so an edit up to then is included. The PDF, the amount in the
    // e-mail and the data given to the delivery service all come from this one copy, whatever
    // happens to m_form later.
    const ServiceForm form = m_form;
    try {
        const QByteArray bytes =
            co_await PdfServiceFormService::generate(customer, form, true, tag, org);
        // When the screen went away while the PDF was being made, the e-mail is not sent. Once the
        // sending has begun, leaving the screen no longer holds back the report of the event
        // below.
        if (!guard)
            co_return;
        // What the customer paid, not the items' total.
        const QString formattedTotal = Money{form.receivedAmountMinor, form.currency}.format(tag);
        const QuoteDeliveryResult result =
            co_await delivery->sendServiceForm(customer, form, formattedTotal, org, bytes);
        // Stands before the test of the guard, so a sent e-mail is counted even if the user has
        // closed the page meanwhile.
        reportEvent(analytics, QStringLiteral("service_form_email_sent"));
        if (!guard)
            co_return;
        // The progress message goes as soon as the sending is done, since the wait that follows
        // may last until the user comes back to this page.
        hideProgress();
        // The confirmation belongs to this form's page: when the user went
        // on to the editor (or elsewhere) meanwhile, it waits until they are
        // back here rather than covering what they are doing now.
        if (!co_await untilOnScreen(this))
            co_return;
        // This waits until the dialog is closed and stands before the reset of the busy state, so
        // the document buttons come back after the user is done with the dialog. An exception from
        // here would land in the same handler as a failed sending.
        co_await showResultDialog(result.publicUrl, org.name);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        qDebug().noquote() << QStringLiteral("Service form email failed: ") + errorText(error);
        if (guard) {
            // Unlike hideProgress, this hides whichever message is showing, so that the failure
            // does not appear beside or behind an older one.
            if (messengerAlive)
                messengerAlive->hideCurrent();
            // The failure in the screen's language, Turkish or English.
            const QString shown = text(shownErrorText(error, AppLocalizationsTr()),
                                       shownErrorText(error, AppLocalizationsEn()));
            showSnackBar(this, text(QStringLiteral("Servis formu e-postası gönderilemedi: %1"),
                                    QStringLiteral("Could not send the service form email: %1"))
                                   .arg(shown));
        }
    }
    // The end of the paths that still have a screen. After a success the progress message is
    // already hidden and the first call finds nothing to do; after a failure it leaves the failure
    // message alone, whose name is a different one.
    if (guard) {
        hideProgress();
        setBusy(false);
    }
}

// Shows that the e-mail was sent, with the link to view the form. Both texts are taken by value,
// because a coroutine keeps its own copy of such parameters while it waits, whereas a reference
// could outlive what it refers to.
QCoro::Task<void> ServiceFormDetailScreen::showResultDialog(QString publicUrl,
                                                            QString organizationName) {
    auto* content = new QWidget;
    auto* layout = column(content, 16);
    auto* icon = new AppIconLabel(QStringLiteral("mark_email_read"), 40, content);
    icon->setColor(kSentGreen);
    layout->addWidget(icon);
    QLabel* title = makeLabel(
        text(QStringLiteral("Servis formu gönderildi"), QStringLiteral("Service form sent")),
        TextRole::headlineSmall, content);
    title->setObjectName(QStringLiteral("dialog-title"));
    layout->addWidget(title);
    // The link is joined on after arg has put in the name. If it were part of the pattern, a "%20"
    // in the link could be taken for a place marker and be replaced.
    layout->addWidget(makeDialogMessage(
        text(QStringLiteral(
                 "E-posta %1 adıyla gönderildi. Müşteri PDF’i e-posta ekinden veya güvenli "
                 "bağlantıdan görüntüleyebilir."),
             QStringLiteral(
                 "The email was sent under %1. The customer can view the PDF attachment or "
                 "use the secure link."))
                .arg(organizationName) +
            QStringLiteral("\n\n") + publicUrl,
        content));
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* copy = new QPushButton(
        text(QStringLiteral("Bağlantıyı kopyala"), QStringLiteral("Copy link")), content);
    copy->setObjectName(QStringLiteral("service-form-copy-link"));
    copy->setProperty("variant", "text");
    copy->setIcon(AppIcons::icon(QStringLiteral("content_copy"),
                                 AppTheme::current().colorScheme.primary, 18));
    auto* done = new QPushButton(text(QStringLiteral("Tamam"), QStringLiteral("Done")), content);
    done->setObjectName(QStringLiteral("service-form-result-done"));
    row->addWidget(copy);
    row->addWidget(done);
    layout->addLayout(row);
    AppDialog* dialog = AppDialog::show(
        this, content, DialogOptions{true, 560, QStringLiteral("service-form-sent-dialog")});
    // The lambda has its own copy of the link, as it runs after this statement is over. With the
    // dialog as context object the connection ends when the dialog is deleted. Copying also closes
    // the dialog, so one click finishes the step.
    QObject::connect(copy, &QPushButton::clicked, dialog, [dialog, publicUrl] {
        QGuiApplication::clipboard()->setText(publicUrl);
        dialog->close();
    });
    QObject::connect(done, &QPushButton::clicked, dialog, [dialog] { dialog->close(); });
    // Keeps the caller waiting until the dialog closes. The result is not looked at, because both
    // buttons just end the dialog.
    co_await dialog->result();
}

}  // namespace dorvane::app
