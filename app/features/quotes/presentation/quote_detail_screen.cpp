#include "app/features/quotes/presentation/quote_detail_screen.h"

#include <QClipboard>
#include <QDebug>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/core/design_system/app_dialog.h"
#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_text.h"
#include "app/core/design_system/components/app_section_header.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/design_system/snack_bar.h"
#include "app/core/localization/app_localizations.h"
#include "app/core/money/money.h"
#include "app/core/pdf/pdf_quote_service.h"
#include "app/core/services/analytics_service.h"
#include "app/core/services/clock.h"
#include "app/core/services/pdf_file_exporter.h"
#include "app/core/services/providers.h"
#include "app/core/theme/app_theme.h"
#include "app/features/customers/application/customers_providers.h"
#include "app/features/quotes/application/quotes_providers.h"
#include "app/features/quotes/data/quote_delivery_service.h"
#include "app/features/quotes/data/quote_repository.h"
#include "app/features/quotes/domain/quote_detail_rules.h"
#include "app/features/quotes/presentation/quote_detail_components.h"
#include "app/features/quotes/presentation/quote_editor_screen.h"
#include "app/features/quotes/presentation/responsive_pair.h"
#include "app/features/quotes/presentation/scroll_page.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"
#include "platform/state/placed_watcher.h"
#include "platform/state/provider_watcher.h"

namespace dorvane::app {

namespace {

using namespace std::chrono_literals;

// The e-mail's dialogs and messages speak Turkish in every language.
const QString kConfirmTitle = QStringLiteral("Teklifi e-posta ile gönder");
const QString kConfirmSend = QStringLiteral("Gönder");
const QString kProgressText = QStringLiteral("Teklif e-postası hazırlanıyor…");
const QString kSentTitle = QStringLiteral("Teklif gönderildi");
const QString kCopyLink = QStringLiteral("Bağlantıyı kopyala");
const QString kOk = QStringLiteral("Tamam");
const QColor kSentGreen(0x15, 0x80, 0x3D);
constexpr auto kProgressLimit = 60s;

QString confirmText(const QString& email, const QString& companyName) {
    return email + QStringLiteral(" adresine ") + companyName +
           QStringLiteral(" adına PDF ve güvenli onay bağlantısı gönderilecek.");
}

QString sentText(const QString& companyName, const QString& publicUrl) {
    return QStringLiteral("E-posta ") + companyName +
           QStringLiteral(
               " adıyla gönderildi. Müşteri PDF’i görüntüleyebilir ve bağlantıdan "
               "onay verebilir.\n\n") +
           publicUrl;
}

std::optional<Organization> flatten(const std::optional<std::optional<Organization>>& value) {
    return value && *value ? **value : std::optional<Organization>();
}

QCoro::Task<QByteArray> renderQuotePdf(Customer customer, QString localeTag,
                                       Organization organization, Quote quote) {
    // The organisation's own design, with its logo and stamp or signature.
    co_return co_await PdfQuoteService::generate(std::move(customer), true, std::move(localeTag),
                                                 std::move(organization), std::move(quote));
}

// The dialog that offers the public link after a successful delivery: the
// link is shown as plain text and copied, never opened from here.
AppDialog* showSentDialog(QWidget* anchor, const QString& companyName, const QString& publicUrl) {
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    auto* icon = new AppIconLabel(QStringLiteral("mark_email_read"), 38, content);
    icon->setObjectName(QStringLiteral("quote-sent-icon"));
    icon->setColor(kSentGreen);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    QLabel* title = makeLabel(kSentTitle, TextRole::headlineSmall, content);
    title->setObjectName(QStringLiteral("dialog-title"));
    title->setAlignment(Qt::AlignHCenter);
    title->setWordWrap(true);
    layout->addWidget(title);
    QLabel* message = makeLabel(sentText(companyName, publicUrl), TextRole::bodyMedium, content);
    message->setObjectName(QStringLiteral("dialog-message"));
    message->setWordWrap(true);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    message->setOpenExternalLinks(false);
    layout->addWidget(message);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addStretch(1);
    auto* copy = new QPushButton(kCopyLink, content);
    copy->setObjectName(QStringLiteral("quote-sent-copy"));
    copy->setProperty("variant", "text");
    copy->setIcon(AppIcons::icon(QStringLiteral("content_copy"),
                                 AppTheme::current().colorScheme.primary, 18));
    copy->setIconSize(QSize(18, 18));
    row->addWidget(copy);
    auto* ok = new QPushButton(kOk, content);
    ok->setObjectName(QStringLiteral("quote-sent-ok"));
    row->addWidget(ok);
    layout->addLayout(row);
    DialogOptions options;
    options.objectName = QStringLiteral("quote-sent-dialog");
    options.maxWidth = 480;
    AppDialog* dialog = AppDialog::show(anchor, content, options);
    QObject::connect(copy, &QPushButton::clicked, dialog, [dialog, publicUrl] {
        QGuiApplication::clipboard()->setText(publicUrl);
        dialog->close();
    });
    QObject::connect(ok, &QPushButton::clicked, dialog, [dialog] { dialog->close(); });
    return dialog;
}

}  // namespace

QuoteDetailScreen::QuoteDetailScreen(Quote quote, QWidget* parent)
    : QWidget(parent), m_quote(std::move(quote)) {
    setObjectName(QStringLiteral("QuoteDetailScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // The app bar stays above the scrolling page.
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("quote-detail-app-bar"));
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 12, 16, 12);
    barRow->setSpacing(8);
    m_back = new QToolButton(bar);
    m_back->setObjectName(QStringLiteral("quote-detail-back"));
    m_back->setIconSize(QSize(24, 24));
    m_back->setCursor(Qt::PointingHandCursor);
    connect(m_back, &QToolButton::clicked, this, [this] { runAction([this] { leave(); }); });
    barRow->addWidget(m_back);
    m_title = makeLabel(QString(), TextRole::headlineSmall, bar);
    m_title->setObjectName(QStringLiteral("quote-detail-title"));
    barRow->addWidget(m_title, 1);
    m_delete = new QToolButton(bar);
    m_delete->setObjectName(QStringLiteral("quote-detail-delete"));
    m_delete->setIconSize(QSize(24, 24));
    m_delete->setCursor(Qt::PointingHandCursor);
    connect(m_delete, &QToolButton::clicked, this,
            [this] { start(deleteQuote(), QStringLiteral("Quote delete failed: ")); });
    barRow->addWidget(m_delete);
    outer->addWidget(bar);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("quote-detail-scroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* page = new ScrollPage(m_scroll);
    auto* centre = new QHBoxLayout(page);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addStretch(0);
    m_column = new QWidget(page);
    m_column->setObjectName(QStringLiteral("quote-detail-column"));
    m_column->setMaximumWidth(kMaxContentWidth);
    m_column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_columnLayout = new QVBoxLayout(m_column);
    m_columnLayout->setContentsMargins(20, 8, 20, 32);
    m_columnLayout->setSpacing(0);
    centre->addWidget(m_column, 1);
    centre->addStretch(0);
    m_scroll->setWidget(page);
    outer->addWidget(m_scroll, 1);

    refreshBar();
    new platform::PlacedWatcher(this, [this](platform::ProviderWatcher& watcher) {
        if (!m_container)
            setUp(watcher.container());
        rebuild(watcher);
    });
}

QuoteDetailScreen::~QuoteDetailScreen() = default;

void QuoteDetailScreen::setUp(platform::ProviderContainer& container) {
    m_container = &container;
}

QString QuoteDetailScreen::localeTag() const {
    return locale().bcp47Name();
}

bool QuoteDetailScreen::canEdit() const {
    return canEditQuote(m_quote.status);
}

Customer QuoteDetailScreen::resolvedCustomer() const {
    return resolveQuoteCustomer(m_quote, m_customers);
}

std::optional<Organization> QuoteDetailScreen::organization() const {
    return m_container ? flatten(m_container->read(organizationProvider).valueOrNull())
                       : std::optional<Organization>();
}

void QuoteDetailScreen::start(QCoro::Task<void>&& task, const QString& failurePrefix) {
    runDetached(std::move(task), failurePrefix);
}

void QuoteDetailScreen::rebuild(platform::ProviderWatcher& watcher) {
    std::optional<Organization> organization;
    QList<Customer> customers;
    try {
        organization = flatten(watcher.watch(organizationProvider).valueOrNull());
        customers = watcher.watch(customersProvider).valueOrNull().value_or(QList<Customer>());
    } catch (...) {
        qWarning().noquote() << "Quote detail could not read its data:"
                             << errorText(std::current_exception());
    }
    // Only what the page shows of them makes it anew.
    const Customer before = resolvedCustomer();
    const QString companyBefore = m_organization ? m_organization->name : QString();
    m_organization = organization;
    m_customers = customers;
    const QString companyNow = m_organization ? m_organization->name : QString();
    if (!m_content || before != resolvedCustomer() || companyBefore != companyNow)
        render();
}

void QuoteDetailScreen::refreshBar() {
    const AppLocalizations& t = AppLocalizations::of(this);
    const AppThemeData& theme = AppTheme::current();
    m_title->setText(t.quoteDetailTitle());
    m_back->setIcon(AppIcons::icon(QStringLiteral("arrow_back"), theme.palette.ink, 24));
    m_delete->setIcon(AppIcons::icon(QStringLiteral("delete_outline"), theme.palette.ink, 24));
    m_delete->setToolTip(t.quoteDetailDelete());
    m_delete->setAccessibleName(t.quoteDetailDelete());
    m_delete->setVisible(canEdit());
    platform::Router* router = platform::Router::maybeOf(this);
    if (router && !m_routerWatched) {
        m_routerWatched = true;
        connect(router, &platform::Router::locationChanged, this, [this] { refreshBar(); });
    }
    platform::Navigator* navigator = platform::Navigator::maybeOf(this);
    m_back->setVisible((router && router->canPop()) || (navigator && navigator->canPop()));
}

void QuoteDetailScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The page goes on the navigator's stack around the time it is shown.
    QTimer::singleShot(0, this, [this] { refreshBar(); });
}

void QuoteDetailScreen::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LocaleChange && event->type() != QEvent::PaletteChange)
        return;
    refreshBar();
    // Made again in another language or theme (its icons are drawn in the
    // theme's colours), not when the page is merely placed.
    if (m_content &&
        (localeTag() != m_renderedLocale || AppTheme::current().isDark() != m_renderedDark))
        render();
}

void QuoteDetailScreen::render() {
    const AppLocalizations& t = AppLocalizations::of(this);
    const QString tag = localeTag();
    const AppClock clock = m_container ? m_container->read(clockProvider) : AppClock::system();
    const qint64 daysLeft = shownDaysLeft(m_quote.validUntil, clock.currentTime());
    const Customer customer = resolvedCustomer();
    const Quote& quote = m_quote;
    m_renderedLocale = tag;
    m_renderedDark = AppTheme::current().isDark();

    const int scrolled = m_scroll->verticalScrollBar()->value();
    if (m_content) {
        // Out of the screen at once, deleted once the event that led here is
        // done: it may have come from one of its own buttons.
        m_columnLayout->removeWidget(m_content);
        m_content->hide();
        m_content->setParent(nullptr);
        m_content->deleteLater();
    }
    m_content = new QWidget(m_column);
    m_content->setObjectName(QStringLiteral("quote-detail-content"));
    auto* layout = new QVBoxLayout(m_content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);

    layout->addWidget(new QuoteHero(quote, tag, daysLeft, m_content));

    std::function<void()> onEdit;
    if (canEdit())
        onEdit = [this] { start(editQuote(), QStringLiteral("Quote edit failed: ")); };
    layout->addWidget(new ActionBar(
        onEdit, [this] { start(sharePdf(false), QStringLiteral("PDF generation/share failed: ")); },
        [this] { start(sharePdf(true), QStringLiteral("PDF generation/share failed: ")); },
        [this] { start(handleEmailAction(), QStringLiteral("Quote email delivery failed: ")); },
        m_content));

    m_customerAndDates =
        new ResponsivePair(new CustomerSection(quote, customer, m_content),
                           new DateSection(quote, tag, daysLeft, clock.timeZone, m_content),
                           kSideBySideWidth, ResponsivePair::Columns::equal, 16, 16, m_content);
    m_customerAndDates->setObjectName(QStringLiteral("quote-customer-and-dates"));
    layout->addWidget(m_customerAndDates);

    const QString itemsWord = t.quoteDetailItems();
    auto* itemsHeader = new AppSectionHeader(
        itemsWord, QStringLiteral("list_alt"),
        QString::number(quote.items.size()) + QLatin1Char(' ') + itemsWord, nullptr, m_content);
    itemsHeader->setObjectName(QStringLiteral("quote-items-header"));
    layout->addWidget(itemsHeader);
    layout->addWidget(new ItemsSection(quote, tag, m_content));
    layout->addWidget(new FinancialSummary(quote, tag, m_content));
    layout->addWidget(new EmailDeliveryCard(
        customer, m_organization ? m_organization->name : QString(),
        [this] { start(handleEmailAction(), QStringLiteral("Quote email delivery failed: ")); },
        m_content));

    if (!quote.notes.isEmpty() || !quote.paymentTerms.isEmpty()) {
        auto* notesHeader = new AppSectionHeader(
            t.quoteDetailNotes(), QStringLiteral("sticky_note_2"), QString(), nullptr, m_content);
        notesHeader->setObjectName(QStringLiteral("quote-notes-header"));
        layout->addWidget(notesHeader);
        layout->addWidget(new NotesSection(quote, m_content));
    }

    layout->addWidget(new AppSectionHeader(t.quoteDetailActivity(), QStringLiteral("timeline"),
                                           QString(), nullptr, m_content));
    layout->addWidget(new ActivityTimeline(quote, tag, clock.timeZone, m_content));

    layout->addWidget(new AppSectionHeader(t.quoteDetailFiles(), QStringLiteral("attach_file"),
                                           QString(), nullptr, m_content));
    layout->addWidget(new QuoteFileCard(
        quote, [this] { start(sharePdf(false), QStringLiteral("PDF generation/share failed: ")); },
        m_content));

    m_columnLayout->addWidget(m_content);
    m_content->show();
    refreshBar();
    // A page made anew stays where the user had scrolled to.
    QPointer<QScrollArea> scroll(m_scroll);
    QTimer::singleShot(0, m_scroll, [scroll, scrolled] {
        if (scroll)
            scroll->verticalScrollBar()->setValue(scrolled);
    });
}

void QuoteDetailScreen::leave() {
    platform::Router* router = platform::Router::maybeOf(this);
    if (router && router->canPop()) {
        router->pop();
        return;
    }
    platform::Navigator* navigator = platform::Navigator::maybeOf(this);
    if (navigator && navigator->canPop())
        navigator->pop();
}

QCoro::Task<void> QuoteDetailScreen::sharePdf(bool useSystemShare) {
    if (!m_container)
        co_return;
    const std::optional<Organization> org = organization();
    if (!org) {
        showSnackBar(this, AppLocalizations::of(this).quotesError());
        co_return;
    }
    const Quote quote = m_quote;
    const Customer customer = resolvedCustomer();
    const QString tag = localeTag();
    const QString fileName = quote.number + QStringLiteral(".pdf");
    const std::shared_ptr<AnalyticsService> analytics = m_container->read(analyticsServiceProvider);
    ScreenGuard guard(this);
    try {
        const QByteArray pdf = co_await renderQuotePdf(customer, tag, *org, quote);
        if (!guard)
            co_return;
        if (useSystemShare) {
            // Anchored at the screen's own area, in window coordinates.
            std::optional<QRectF> area;
            if (isVisible() && !size().isEmpty())
                area = QRectF(mapTo(window(), QPoint(0, 0)), QSizeF(size()));
            const QRectF origin = shareOrigin(area, window()->size());
            const QuoteShareTexts texts = quoteShareTexts(org->name, quote.number);
            co_await PdfFileExporter::share(pdf, fileName, origin, texts.subject, texts.text,
                                            texts.title);
        } else {
            co_await PdfFileExporter::exportPdf(pdf, fileName);
        }
        const QString method = useSystemShare ? QStringLiteral("system") : QStringLiteral("pdf");
        reportEvent(analytics, QStringLiteral("quote_pdf_generated"),
                    AnalyticsParameters{{QStringLiteral("share_method"), method}});
    } catch (...) {
        qDebug().noquote() << QStringLiteral("PDF generation/share failed: ") +
                                  errorText(std::current_exception());
        if (guard)
            showSnackBar(this, AppLocalizations::of(this).quoteDetailPdfFailed());
    }
}

QCoro::Task<void> QuoteDetailScreen::handleEmailAction() {
    // The customer must not get a second e-mail while one is on its way.
    if (m_sending)
        co_return;
    const Customer customer = resolvedCustomer();
    if (!customer.email.trimmed().isEmpty()) {
        co_await emailPdf();
        co_return;
    }
    const AppLocalizations& t = AppLocalizations::of(this);
    QPointer<platform::Router> router(platform::Router::maybeOf(this));
    SnackBarRequest request;
    request.message = t.quoteDetailNoEmail();
    request.objectName = QStringLiteral("quote-no-email");
    // It stays until it is used or closed: the way to repair it is offered.
    request.action = SnackBarAction{t.quoteDetailAddCustomerEmail(), [router] {
                                        if (router)
                                            router->go(QStringLiteral("/customers"));
                                    }};
    if (SnackBarMessenger* messenger = SnackBarMessenger::of(this))
        messenger->show(request);
}

QCoro::Task<void> QuoteDetailScreen::emailPdf() {
    if (!m_container || m_sending)
        co_return;
    const std::optional<Organization> org = organization();
    const std::optional<QString> userId = m_container->read(currentUserIdProvider);
    if (!org || !userId)
        co_return;
    const Quote quote = m_quote;
    const Customer customer = resolvedCustomer();
    const QString tag = localeTag();
    const std::shared_ptr<QuoteDeliveryService> delivery =
        m_container->read(quoteDeliveryServiceProvider);
    const std::shared_ptr<QuoteRepository> repository = m_container->read(quoteRepositoryProvider);
    const std::shared_ptr<AnalyticsService> analytics = m_container->read(analyticsServiceProvider);
    const AppLocalizations& t = AppLocalizations::of(this);

    // From the confirmation on, another send of this screen starts nothing.
    m_sending = true;
    ScreenGuard guard(this);
    const auto finished = [this, &guard] {
        if (guard)
            m_sending = false;
    };

    DialogOptions options;
    options.objectName = QStringLiteral("quote-email-confirm");
    AppDialog* confirm =
        showAlertDialog(this, kConfirmTitle, confirmText(customer.email, org->name),
                        {DialogAction{t.quoteDetailCancel(), false, DialogAction::Style::Text,
                                      QStringLiteral("quote-email-cancel")},
                         DialogAction{kConfirmSend, true, DialogAction::Style::Filled,
                                      QStringLiteral("quote-email-send")}},
                        options);
    if (auto* send = confirm->findChild<QPushButton*>(QStringLiteral("quote-email-send"))) {
        send->setIcon(AppIcons::icon(QStringLiteral("forward_to_inbox"),
                                     AppTheme::current().colorScheme.onPrimary, 18));
        send->setIconSize(QSize(18, 18));
    }
    const std::optional<bool> answer = co_await confirm->resultAs<bool>();
    if (!guard || !answer || !*answer) {
        finished();
        co_return;
    }

    QPointer<SnackBarMessenger> messenger(SnackBarMessenger::of(this));
    QPointer<SnackBar> progress;
    if (messenger) {
        SnackBarRequest request;
        request.message = kProgressText;
        request.objectName = QStringLiteral("quote-email-progress");
        request.duration = kProgressLimit;
        request.busy = true;
        messenger->replaceCurrent(request);
        progress = messenger->current();
    }
    const auto hideProgress = [&messenger, &progress] {
        if (messenger && progress && messenger->current() == progress)
            messenger->hideCurrent();
    };

    // The delivery and the status write go on when the screen closes
    // meanwhile: an e-mail that went out leaves its status behind.
    QuoteDeliveryResult result;
    try {
        const QByteArray pdf = co_await renderQuotePdf(customer, tag, *org, quote);
        const QString formattedTotal = Money{quote.totals.totalMinor, quote.currency}.format(tag);
        result = co_await delivery->send(customer, formattedTotal, *org, pdf, quote);
        if (const std::optional<QuoteStatus> next = statusAfterSending(quote.status))
            co_await repository->updateStatus(quote, *next, *userId);
        reportEvent(
            analytics, QStringLiteral("quote_email_sent"),
            AnalyticsParameters{{QStringLiteral("quote_status"), quoteStatusName(quote.status)}});
    } catch (...) {
        const QString error = errorText(std::current_exception());
        qDebug().noquote() << QStringLiteral("Quote email delivery failed: ") + error;
        if (!guard)
            co_return;
        finished();
        hideProgress();
        SnackBarRequest failure;
        failure.message = error;
        failure.objectName = QStringLiteral("quote-email-error");
        failure.background = AppTheme::current().colorScheme.error;
        if (messenger)
            messenger->show(failure);
        co_return;
    }
    if (!guard)
        co_return;
    finished();
    hideProgress();
    AppDialog* sent = showSentDialog(this, org->name, result.publicUrl);
    co_await sent->result();
}

QCoro::Task<void> QuoteDetailScreen::editQuote() {
    ScreenGuard guard(this);
    std::optional<Quote> edited;
    if (platform::Router* router = platform::Router::maybeOf(this)) {
        QCoro::Task<std::optional<Quote>> pushed =
            router->pushFor<Quote>(QStringLiteral("/quotes/edit"), m_quote);
        edited = co_await std::move(pushed);
    } else if (platform::Navigator* navigator = platform::Navigator::maybeOf(this)) {
        auto* editor = new QuoteEditorScreen(m_quote);
        QPointer<platform::Navigator> owner(navigator);
        editor->setOnClose([owner](std::optional<Quote> saved) {
            if (owner)
                owner->pop(saved ? std::any(*saved) : std::any());
        });
        QCoro::Task<std::optional<Quote>> pushed = navigator->pushFor<Quote>(editor);
        edited = co_await std::move(pushed);
    }
    if (!guard || !edited)
        co_return;
    m_quote = *edited;
    render();
}

QCoro::Task<void> QuoteDetailScreen::deleteQuote() {
    const AppLocalizations& t = AppLocalizations::of(this);
    DialogOptions options;
    options.objectName = QStringLiteral("quote-delete-dialog");
    AppDialog* dialog =
        showAlertDialog(this, t.quoteDetailDeleteTitle(), t.quoteDetailDeleteMessage(),
                        {DialogAction{t.quoteDetailCancel(), false, DialogAction::Style::Text,
                                      QStringLiteral("quote-delete-cancel")},
                         DialogAction{t.quoteDetailDelete(), true, DialogAction::Style::Tonal,
                                      QStringLiteral("quote-delete-confirm")}},
                        options);
    ScreenGuard guard(this);
    const std::optional<bool> answer = co_await dialog->resultAs<bool>();
    if (!guard || !answer || !*answer || !m_container)
        co_return;
    if (!m_container->read(currentUserIdProvider))
        co_return;
    const std::shared_ptr<QuoteRepository> repository = m_container->read(quoteRepositoryProvider);
    try {
        co_await repository->softDelete(m_quote.id);
    } catch (...) {
        qDebug().noquote() << QStringLiteral("Quote delete failed: ") +
                                  errorText(std::current_exception());
        if (guard)
            showSnackBar(this, AppLocalizations::of(this).quotesError());
        co_return;
    }
    if (guard)
        leave();
}

}  // namespace dorvane::app
