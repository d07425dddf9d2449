/*
 * Shows one quote as a page and runs its actions: PDF export, sharing, e-mail delivery, editing
 * and deletion. build() creates the frame when there is none, takes the organisation and the
 * customers from their providers, and calls render() when the visible part of them changed;
 * render() makes the whole page anew from m_quote. The buttons start coroutines and do not wait
 * for them, so a coroutine asks its ScreenGuard whether the screen still exists before it touches
 * it again. m_sending keeps a second e-mail from starting, and m_deleted carries a finished
 * deletion over to editQuote() when the editor lies on top.
 */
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
#include "app/core/design_system/breakpoint_row_layout.h"
#include "app/core/design_system/components/app_section_header.h"
#include "app/core/design_system/detail_page_frame.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/design_system/snack_bar.h"
#include "app/core/design_system/theme_follower.h"
#include "app/core/localization/app_localizations.h"
#include "app/core/money/money.h"
#include "app/core/pdf/pdf_quote_service.h"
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
#include "app/features/quotes/data/quote_repository.h"
#include "app/features/quotes/domain/quote_detail_rules.h"
#include "app/features/quotes/presentation/quote_detail_components.h"
#include "app/features/quotes/presentation/quote_editor_screen.h"
#include "app/features/quotes/presentation/responsive_pair.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"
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

// The pieces are joined without separators, so the spaces at the ends of the literals are part of
// the sentence. The address is shown exactly as stored on the customer, so the user can check it
// before sending.
QString confirmText(const QString& email, const QString& companyName) {
    return email + QStringLiteral(" adresine ") + companyName +
           QStringLiteral(" adına PDF ve güvenli onay bağlantısı gönderilecek.");
}

// The link stands last, after a blank line, so that it can be read apart from the sentence before
// it.
QString sentText(const QString& companyName, const QString& publicUrl) {
    return QStringLiteral("E-posta ") + companyName +
           QStringLiteral(
               " adıyla gönderildi. Müşteri PDF’i görüntüleyebilir ve bağlantıdan "
               "onay verebilir.\n\n") +
           publicUrl;
}

// The outer optional is empty when the provider has no value, the inner one when its value is "no
// organisation". Both come out as an empty result, so callers cannot tell the two cases apart.
std::optional<Organization> flatten(const std::optional<std::optional<Organization>>& value) {
    return value && *value ? **value : std::optional<Organization>();
}

// The parameters are taken by value because this is a coroutine: copies live in its frame, while
// references could end before the rendering does. They are then moved on, as nothing here reads
// them afterwards.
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
    layout->addWidget(makeDialogMessage(sentText(companyName, publicUrl), content));
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addStretch(1);
    auto* copy = new QPushButton(kCopyLink, content);
    copy->setObjectName(QStringLiteral("quote-sent-copy"));
    copy->setProperty("variant", "text");
    // The icon is painted in a colour of the theme, so it is set inside the follower's callback,
    // which can paint it again in the colours of another theme.
    ThemeFollower::attach(copy, [copy] {
        copy->setIcon(AppIcons::icon(QStringLiteral("content_copy"),
                                     AppTheme::current().colorScheme.primary, 18));
    });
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
    // The dialog is the context object, so the connection ends with it and the captured pointer is
    // not used after its death. The link is captured as a copy, because the reference passed in
    // does not last until the click.
    QObject::connect(copy, &QPushButton::clicked, dialog, [dialog, publicUrl] {
        QGuiApplication::clipboard()->setText(publicUrl);
        dialog->close();
    });
    QObject::connect(ok, &QPushButton::clicked, dialog, [dialog] { dialog->close(); });
    return dialog;
}

}  // namespace

// Sets up only an empty layout. The frame goes into it later, in makeFrame(), once build() runs
// for the first time.
QuoteDetailScreen::QuoteDetailScreen(Quote quote, QWidget* parent)
    : ProviderScreen(parent), m_quote(std::move(quote)) {
    setObjectName(QStringLiteral("QuoteDetailScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

QuoteDetailScreen::~QuoteDetailScreen() = default;

QString QuoteDetailScreen::localeTag() const {
    return locale().bcp47Name();
}

bool QuoteDetailScreen::canEdit() const {
    return canEditQuote(m_quote.status);
}

// Worked out from m_quote and m_customers at each call and stored nowhere. build() relies on this
// when it compares the result from before and after it replaces m_customers.
Customer QuoteDetailScreen::resolvedCustomer() const {
    return resolveQuoteCustomer(m_quote, m_customers);
}

// Asks the provider at the moment of the call instead of using m_organization, which holds the
// value of the last build(). Without a container the result is empty, just as it is without an
// organisation.
std::optional<Organization> QuoteDetailScreen::organization() const {
    platform::ProviderContainer* c = container();
    return c ? flatten(c->read(organizationProvider).valueOrNull()) : std::optional<Organization>();
}

void QuoteDetailScreen::lookChanged() {
    // The frame and the page hold texts and colours: made again.
    delete m_frame;
    // The null pointer is the signal for the next build(): it then makes a frame and renders even
    // if no data changed. Until that happens render() returns without doing anything.
    m_frame = nullptr;
}

// Sets m_frame and m_delete together. It must run before render(), which sets the visibility of
// the delete button and hands its page to the frame.
void QuoteDetailScreen::makeFrame() {
    const AppLocalizations& t = AppLocalizations::of(this);
    m_frame = new DetailPageFrame(t.quoteDetailTitle(), kMaxContentWidth, this);
    m_frame->setObjectName(QStringLiteral("quote-detail-frame"));
    m_delete = m_frame->addAction(
        QStringLiteral("delete_outline"), t.quoteDetailDelete(),
        QStringLiteral("quote-detail-delete"),
        [this] { runDetached(deleteQuote(), QStringLiteral("Quote delete failed: ")); });
    layout()->addWidget(m_frame);
    // Shown now: a frame made again for another language or theme is laid
    // out before it is first drawn.
    m_frame->show();
}

void QuoteDetailScreen::build(platform::ProviderWatcher& watcher) {
    const bool fresh = !m_frame;
    if (fresh)
        makeFrame();
    // Declared outside the try block and empty at first: if reading throws, whatever was not read
    // stays empty, and the page is still drawn from the quote alone.
    std::optional<Organization> organization;
    QList<Customer> customers;
    try {
        organization = flatten(watcher.watch(organizationProvider).valueOrNull());
        customers = watcher.watch(customersProvider).valueOrNull().value_or(QList<Customer>());
    } catch (...) {
        qWarning().noquote() << "Quote detail could not read its data:"
                             << errorText(std::current_exception());
    }
    // Only a change of what the page shows of them makes it anew.
    const Customer before = resolvedCustomer();
    const QString companyBefore = m_organization ? m_organization->name : QString();
    // The members are replaced only after both "before" values are taken, since resolvedCustomer()
    // reads m_customers. If, say, only the organisation's logo differs, the name is equal on both
    // sides and the page stays as it is, while m_organization still gets the new value.
    m_organization = organization;
    m_customers = customers;
    const QString companyNow = m_organization ? m_organization->name : QString();
    if (fresh || before != resolvedCustomer() || companyBefore != companyNow)
        render();
}

// Builds a complete new page each time instead of updating the old one. Besides build(),
// editQuote() calls it after it has replaced m_quote.
void QuoteDetailScreen::render() {
    if (!m_frame)
        return;
    const AppLocalizations& t = AppLocalizations::of(this);
    const QString tag = localeTag();
    platform::ProviderContainer* c = container();
    // The clock is read, not watched, so the passing of time alone does not draw the page again.
    const AppClock clock = c ? c->read(clockProvider) : AppClock::system();
    // Worked out once and handed to both the hero and the date section, so that the two cannot
    // show different numbers of days.
    const qint64 daysLeft = shownDaysLeft(m_quote.validUntil, clock.currentTime());
    const Customer customer = resolvedCustomer();
    const Quote& quote = m_quote;
    // Set at each rendering because the editor may hand back a quote with another status, and
    // canEdit() depends on that status.
    m_delete->setVisible(canEdit());

    // Made under the screen, so that its parts speak the screen's language
    // from the start; the frame moves it into its column.
    auto* content = new QWidget(this);
    content->hide();
    content->setObjectName(QStringLiteral("quote-detail-content"));
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);

    layout->addWidget(new QuoteHero(quote, tag, daysLeft, content));

    // Stays an empty function when the status does not allow editing; the action bar is given it
    // in either case.
    std::function<void()> onEdit;
    if (canEdit())
        onEdit = [this] { runDetached(editQuote(), QStringLiteral("Quote edit failed: ")); };
    // This lambda serves the action bar and the file card, and the one for e-mail serves the bar
    // and the delivery card. Both places therefore run the same coroutine, with the same checks.
    const auto exportPdf = [this] {
        runDetached(sharePdf(false), QStringLiteral("PDF generation/share failed: "));
    };
    const auto email = [this] {
        runDetached(handleEmailAction(), QStringLiteral("Quote email delivery failed: "));
    };
    layout->addWidget(new ActionBar(
        onEdit, exportPdf,
        [this] { runDetached(sharePdf(true), QStringLiteral("PDF generation/share failed: ")); },
        email, content));

    auto* pair = new QWidget(content);
    pair->setObjectName(QStringLiteral("quote-customer-and-dates"));
    m_customerAndDates = new BreakpointRowLayout(kSideBySideWidth, 2, 16, pair);
    m_customerAndDates->addWidget(new CustomerSection(quote, customer, pair));
    m_customerAndDates->addWidget(new DateSection(quote, tag, daysLeft, clock.timeZone, pair));
    layout->addWidget(pair);

    const QString itemsWord = t.quoteDetailItems();
    // The caption is the count followed by the same word as the title: with three lines and the
    // word "Items" it reads "3 Items".
    auto* itemsHeader = new AppSectionHeader(
        itemsWord, QStringLiteral("list_alt"),
        QString::number(quote.items.size()) + QLatin1Char(' ') + itemsWord, nullptr, content);
    itemsHeader->setObjectName(QStringLiteral("quote-items-header"));
    layout->addWidget(itemsHeader);
    layout->addWidget(new ItemsSection(quote, tag, content));
    layout->addWidget(new FinancialSummary(quote, tag, content));
    layout->addWidget(new EmailDeliveryCard(
        customer, m_organization ? m_organization->name : QString(), email, content));

    // One of the two texts is enough for the section to appear. With both empty the header is left
    // out too, so no title stands over nothing.
    if (!quote.notes.isEmpty() || !quote.paymentTerms.isEmpty()) {
        auto* notesHeader = new AppSectionHeader(
            t.quoteDetailNotes(), QStringLiteral("sticky_note_2"), QString(), nullptr, content);
        notesHeader->setObjectName(QStringLiteral("quote-notes-header"));
        layout->addWidget(notesHeader);
        layout->addWidget(new NotesSection(quote, content));
    }

    layout->addWidget(new AppSectionHeader(t.quoteDetailActivity(), QStringLiteral("timeline"),
                                           QString(), nullptr, content));
    layout->addWidget(new ActivityTimeline(quote, tag, clock.timeZone, content));

    layout->addWidget(new AppSectionHeader(t.quoteDetailFiles(), QStringLiteral("attach_file"),
                                           QString(), nullptr, content));
    layout->addWidget(new QuoteFileCard(quote, exportPdf, content));

    // The frame keeps the scroll position and deletes the old page once the
    // event that led here is done (it may have come from its own button).
    m_frame->setContent(content);
}

// Renders the PDF, then either opens the system share or exports the file. A failure in any of
// these steps ends in the one catch block below.
QCoro::Task<void> QuoteDetailScreen::sharePdf(bool useSystemShare) {
    platform::ProviderContainer* c = container();
    if (!c)
        co_return;
    // The PDF carries the organisation's design, so without an organisation nothing is rendered
    // and the user gets a message.
    const std::optional<Organization> org = organization();
    if (!org) {
        showSnackBar(this, AppLocalizations::of(this).quotesError());
        co_return;
    }
    // These copies are made before the first co_await. While the PDF is being rendered the editor
    // may replace m_quote or the screen may close, and the file, its name and the share texts must
    // still belong to the same quote.
    const Quote quote = m_quote;
    const Customer customer = resolvedCustomer();
    const QString tag = localeTag();
    const QString fileName = quote.number + QStringLiteral(".pdf");
    const std::shared_ptr<AnalyticsService> analytics = c->read(analyticsServiceProvider);
    ScreenGuard guard(this);
    try {
        const QByteArray pdf = co_await renderQuotePdf(customer, tag, *org, quote);
        if (!guard)
            co_return;
        if (useSystemShare) {
            // Anchored at the screen's own area, in window coordinates.
            std::optional<QRectF> area;
            // The area stays empty when the screen is hidden or has no size, and shareOrigin()
            // then has only the window's size to go by. A screen of 900 x 700 that starts at (200,
            // 60) in its window gives the rectangle (200, 60, 900, 700).
            if (isVisible() && !size().isEmpty())
                area = QRectF(mapTo(window(), QPoint(0, 0)), QSizeF(size()));
            const QRectF origin = shareOrigin(area, window()->size());
            const QuoteShareTexts texts = quoteShareTexts(org->name, quote.number);
            co_await PdfFileExporter::share(pdf, fileName, origin, texts.subject, texts.text,
                                            texts.title);
        } else {
            co_await PdfFileExporter::exportPdf(pdf, fileName);
        }
        // There is no guard check between the share or export and this point: the event is built
        // from locals and is reported even if the screen closed meanwhile.
        const QString method = useSystemShare ? QStringLiteral("system") : QStringLiteral("pdf");
        reportEvent(analytics, QStringLiteral("quote_pdf_generated"),
                    AnalyticsParameters{{QStringLiteral("share_method"), method}});
    } catch (...) {
        // The log line is written in any case; the message needs a living screen and is left out
        // without one.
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
    // An address made only of spaces counts as missing, so it leads to the message below and not
    // to the confirmation dialog.
    if (!customer.email.trimmed().isEmpty()) {
        co_await emailPdf();
        co_return;
    }
    const AppLocalizations& t = AppLocalizations::of(this);
    // The message may still be on show when the router is gone. The QPointer turns null then, and
    // a press on the action does nothing.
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

// Asks for confirmation, renders the PDF, sends it, and then writes the new status, with a
// progress message meanwhile. It checks m_sending itself because it is public and can be called
// without going through handleEmailAction().
QCoro::Task<void> QuoteDetailScreen::emailPdf() {
    platform::ProviderContainer* c = container();
    if (!c || m_sending)
        co_return;
    const std::optional<Organization> org = organization();
    // The user's id is needed only for the status write at the end, but it is checked here, before
    // the e-mail: otherwise a quote could go out without anyone to record its status for.
    const std::optional<QString> userId = c->read(currentUserIdProvider);
    if (!org || !userId)
        co_return;
    // From here on the send works with copies and shared pointers, not with the members, so that
    // it can run to its end after the screen has closed.
    const Quote quote = m_quote;
    const Customer customer = resolvedCustomer();
    const QString tag = localeTag();
    const std::shared_ptr<QuoteDeliveryService> delivery = c->read(quoteDeliveryServiceProvider);
    const std::shared_ptr<QuoteRepository> repository = c->read(quoteRepositoryProvider);
    const std::shared_ptr<AnalyticsService> analytics = c->read(analyticsServiceProvider);
    const AppLocalizations& t = AppLocalizations::of(this);

    // From the confirmation on, another send of this screen starts nothing.
    m_sending = true;
    ScreenGuard guard(this);
    // Must be called on each way out that leaves the screen alive, that is after a refusal, a
    // failure and a success; otherwise m_sending stays true and the screen sends no more. It
    // captures the guard by reference, which holds because both live in this coroutine's frame.
    const auto finished = [this, &guard] {
        if (guard)
            m_sending = false;
    };

    DialogOptions options;
    options.objectName = QStringLiteral("quote-email-confirm");
    AppDialog* confirm = showAlertDialog(
        this, kConfirmTitle, confirmText(customer.email, org->name),
        {DialogAction{t.quoteDetailCancel(), false, DialogAction::Style::Text,
                      QStringLiteral("quote-email-cancel")},
         DialogAction{kConfirmSend, true, DialogAction::Style::Filled,
                      QStringLiteral("quote-email-send"), QStringLiteral("forward_to_inbox")}},
        options);
    if (auto* send = confirm->findChild<QPushButton*>(QStringLiteral("quote-email-send")))
        send->setIconSize(QSize(18, 18));
    // An empty answer means that the dialog ended without a choice, and it is treated like Cancel.
    // The screen itself may have closed meanwhile, which is why the guard is asked first.
    const std::optional<bool> answer = co_await confirm->resultAs<bool>();
    if (!guard || !answer || !*answer) {
        finished();
        co_return;
    }

    // Held weakly, since both the messenger and its message may be deleted while the e-mail is on
    // its way.
    QPointer<SnackBarMessenger> messenger(SnackBarMessenger::of(this));
    QPointer<SnackBar> progress;
    if (messenger) {
        SnackBarRequest request;
        request.message = kProgressText;
        request.objectName = QStringLiteral("quote-email-progress");
        request.duration = kDeliveryProgressLimit;
        request.progress = true;
        messenger->replaceCurrent(request);
        progress = messenger->current();
    }
    // Hides the progress message only while it is still the current one. If another message has
    // taken its place, that one stays.
    const auto hideProgress = [&messenger, &progress] {
        if (messenger && progress && messenger->current() == progress)
            messenger->hideCurrent();
    };

    // The delivery and the status write go on when the screen closes
    // meanwhile: an e-mail that went out leaves its status behind.
    QuoteDeliveryResult result;
    try {
        // The order matters: an exception in the rendering or the sending skips the status write,
        // so a quote whose e-mail failed is not marked as sent.
        const QByteArray pdf = co_await renderQuotePdf(customer, tag, *org, quote);
        // Uses the language tag taken at the start, the same one the PDF was rendered with, even
        // if the language of the app has changed since.
        const QString formattedTotal = Money{quote.totals.totalMinor, quote.currency}.format(tag);
        result = co_await delivery->send(customer, formattedTotal, *org, pdf, quote);
        // Decided on the stored status, not the one this screen was opened
        // with: the customer may have approved the quote since.
        co_await repository->updateStatus(quote, QuoteRepository::StatusChange(statusAfterSending),
                                          *userId);
        // Reports the status from the copy made before sending: a draft that has just gone out is
        // reported under the name of the draft status.
        reportEvent(
            analytics, QStringLiteral("quote_email_sent"),
            AnalyticsParameters{{QStringLiteral("quote_status"), quoteStatusName(quote.status)}});
    } catch (...) {
        // Kept in a variable because it is needed twice, for the log and for the text shown to the
        // user.
        const std::exception_ptr error = std::current_exception();
        qDebug().noquote() << QStringLiteral("Quote email delivery failed: ") + errorText(error);
        // The progress message is the app's, not the screen's: it does not
        // go on telling of a send that has ended, whether or not the screen
        // is still there.
        hideProgress();
        if (!guard)
            co_return;
        finished();
        SnackBarRequest failure;
        failure.message = shownErrorText(error, AppLocalizations::of(this));
        failure.objectName = QStringLiteral("quote-email-error");
        failure.background = AppTheme::current().colorScheme.error;
        // Asked again: the screen may be behind the lock by now.
        if (SnackBarMessenger* shown = SnackBarMessenger::of(this))
            shown->show(failure);
        co_return;
    }
    hideProgress();
    if (!guard)
        co_return;
    // Released before the success dialog, so a new send is possible while that dialog waits or is
    // open.
    finished();
    // The confirmation belongs to this quote's page: when the user went on
    // to the editor (or elsewhere) meanwhile, it waits until they are back
    // here rather than covering what they are doing now.
    if (!co_await untilOnScreen(this))
        co_return;
    AppDialog* sent = showSentDialog(this, org->name, result.publicUrl);
    co_await sent->result();
}

// Opens the editor through the router if there is one, otherwise directly on the navigator. With
// neither, the edited quote stays empty and nothing changes.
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
        // A saved quote travels back inside the std::any, and closing without saving pops an empty
        // one. The navigator is held weakly because this callback belongs to the editor and may be
        // called after the navigator is gone.
        editor->setOnClose([owner](std::optional<Quote> saved) {
            if (owner)
                owner->pop(saved ? std::any(*saved) : std::any());
        });
        QCoro::Task<std::optional<Quote>> pushed = navigator->pushFor<Quote>(editor);
        edited = co_await std::move(pushed);
    }
    if (!guard)
        co_return;
    // Deleted while the editor was open: the page closes now that it is on
    // top again, as it would have at once.
    if (m_deleted) {
        closePageOf(this);
        co_return;
    }
    // Closing the editor without saving keeps the quote and the page as they are.
    if (!edited)
        co_return;
    // The only place that changes m_quote after construction. Nothing watches that member, so
    // render() has to be called by hand.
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
    // Cancel and a dialog ended without a choice both leave the quote untouched.
    if (!guard || !answer || !*answer)
        co_return;
    platform::ProviderContainer* c = container();
    // Checked after the dialog, not before it, because the user may have been signed out while it
    // was open. Without a user nothing is deleted.
    if (!c || !c->read(currentUserIdProvider))
        co_return;
    const std::shared_ptr<QuoteRepository> repository = c->read(quoteRepositoryProvider);
    try {
        co_await repository->softDelete(m_quote.id);
    } catch (...) {
        qDebug().noquote() << QStringLiteral("Quote delete failed: ") +
                                  errorText(std::current_exception());
        if (guard)
            showSnackBar(this, AppLocalizations::of(this).quotesError());
        co_return;
    }
    if (!guard)
        co_return;
    // Only this screen's own page closes: the editor may have been opened
    // from it meanwhile, with the user's typing in it.
    m_deleted = true;
    // m_deleted has to be set before this call: if the editor covers the page now, editQuote()
    // finds the flag when the editor returns and closes the page then.
    closePageOf(this);
}

}  // namespace dorvane::app
