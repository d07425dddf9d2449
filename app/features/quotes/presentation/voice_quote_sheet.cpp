/*
 * Turns a transcript into a quote draft that the user checks before it is handed back, using a
 * capture and a preview panel in one bottom sheet. parse sends the text to the service, hydrate
 * fills the preview from the answer, and apply combines the edits with the draft and closes the
 * sheet with the result. Methods change m_stage and m_error and then call render, which sets the
 * widgets from them. m_items, m_itemCards and m_itemNames must agree by index: whoever replaces
 * m_items calls rebuildItems next, and removeItem takes from all three.
 */
#include "app/features/quotes/presentation/voice_quote_sheet.h"

#include <QAction>
#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/core/design_system/app_bottom_sheet.h"
#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_text.h"
#include "app/core/design_system/breakpoint_row_layout.h"
#include "app/core/design_system/circular_progress_indicator.h"
#include "app/core/design_system/components/app_button.h"
#include "app/core/design_system/components/app_card.h"
#include "app/core/design_system/elided_label.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/errors/app_errors.h"
#include "app/core/localization/app_localizations.h"
#include "app/core/services/analytics_service.h"
#include "app/core/services/providers.h"
#include "app/core/theme/app_theme.h"
#include "app/core/web/web_failure_text.h"
#include "app/features/quotes/application/quotes_providers.h"
#include "app/features/quotes/data/voice_quote_service.h"
#include "app/features/quotes/presentation/editor_field.h"
#include "app/features/quotes/presentation/quote_editor_components.h"
#include "platform/state/provider_container.h"
#include "platform/state/provider_scope.h"

namespace dorvane::app {

namespace {

constexpr int kSheetMaxWidth = 820;
constexpr int kTranscriptMinLines = 3;
constexpr int kTranscriptMaxLines = 6;
// From this width a line's quantity, unit and price stand in one row; a
// narrower row would show only the end of a longer price.
constexpr int kItemNumbersOneRow = 560;

const QString kCaptureTitle = QStringLiteral("Konuşarak teklif oluştur");
const QString kCaptureLine = QStringLiteral("Konuşun, Dorvane düzenlenebilir taslağı hazırlasın.");
const QString kStatusIdle = QStringLiteral("Mikrofona dokunup doğal biçimde anlatın");
const QString kStatusProcessing = QStringLiteral("Teklif taslağı hazırlanıyor…");
// The blank at the end matters: render appends the elapsed time to this text.
const QString kStatusListening = QStringLiteral("Dinleniyor · ");
const QString kExample = QStringLiteral(
    "Örnek: “Yılmaz İnşaat için 3 adet klima montajı, tanesi 4.500 TL, KDV yüzde 20.”");
const QString kTranscriptLabel = QStringLiteral("Konuşma metni");
const QString kTranscriptHint =
    QStringLiteral("Mikrofondan gelen metin burada görünür; isterseniz düzeltebilirsiniz.");
const QString kManualContinue = QStringLiteral("Manuel devam et");
const QString kRestartListening = QStringLiteral("Yeniden başlat");
const QString kStartListening = QStringLiteral("Dinlemeyi başlat");
const QString kStopAndPrepare = QStringLiteral("Durdur ve hazırla");
const QString kPrepareFromText = QStringLiteral("Bu metinden teklif hazırla");

const QString kPreviewTitle = QStringLiteral("Teklif taslağını kontrol edin");
const QString kPreviewLine = QStringLiteral("Hiçbir bilgi siz onaylamadan teklife eklenmez.");
const QString kRawTitle = QStringLiteral("Ham konuşma metni");
const QString kRawSubtitle = QStringLiteral("Ayrıştırılmış teklif bilgilerinden ayrı tutulur.");
const QString kCustomerLabel = QStringLiteral("Müşteri adı");
const QString kCheckNeeded = QStringLiteral("Kontrol gerekli");
const QString kTitleLabel = QStringLiteral("Teklif başlığı");
const QString kItemsHeading = QStringLiteral("Teklif kalemleri");
// The blank at the end separates the number appended to it, as in "Kalem 1" for the item at index
// 0.
const QString kItemLabel = QStringLiteral("Kalem ");
const QString kDeleteItem = QStringLiteral("Kalemi sil");
const QString kQuantityLabel = QStringLiteral("Miktar");
const QString kUnitLabel = QStringLiteral("Birim");
const QString kPriceLabel = QStringLiteral("Birim fiyat");
const QString kPaymentTermsLabel = QStringLiteral("Ödeme koşulları");
const QString kNotesLabel = QStringLiteral("Notlar");
const QString kSayAgain = QStringLiteral("Yeniden söyle");
const QString kAddToQuote = QStringLiteral("Teklife ekle");

// The scrolling page asks for the height its content needs at the sheet's
// width, so that a short panel makes a short sheet and a long one fills the
// window and scrolls.
class SheetScroll : public QScrollArea {
public:
    explicit SheetScroll(QWidget* parent) : QScrollArea(parent) {}
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        const QWidget* page = widget();
        // Before setWidget there is no page to ask, so the base class answers. A page whose height
        // does not depend on its width is asked for its size hint instead.
        if (!page)
            return QScrollArea::heightForWidth(width);
        return page->hasHeightForWidth() ? page->heightForWidth(width) : page->sizeHint().height();
    }
};

// The instruction box: a lightly tinted rounded area.
class InstructionBox : public QWidget {
public:
    explicit InstructionBox(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("voice-instruction-box"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // The colour is looked up at each paint and not stored, so a repaint after a change of
        // theme already uses the new one.
        painter.setBrush(withOpacity(AppTheme::current().colorScheme.primary, 0.07));
        painter.drawRoundedRect(QRectF(rect()), 16, 16);
    }
};

// Text that the service words (its refusal, the transcript, a warning) may
// hold a long run without blanks; it wraps inside such a run rather than
// widening the sheet beyond the window.
QLabel* serviceText(const QString& text, TextRole role, QWidget* parent) {
    return makeWrappingLabel(text, role, parent);
}

// Starts empty and hidden; render fills and shows it from m_error. It is built as a service text
// because that message may be the service's own wording.
QLabel* errorLabel(const QString& name, QWidget* parent) {
    QLabel* label = serviceText(QString(), TextRole::bodyMedium, parent);
    label->setObjectName(name);
    label->setProperty("muted", false);
    label->setProperty("role", "error");
    label->hide();
    return label;
}

QLabel* mutedLine(const QString& text, TextRole role, QWidget* parent) {
    QLabel* label = makeLabel(text, role, parent);
    label->setProperty("role", "variant");
    label->setWordWrap(true);
    return label;
}

// A panel that starts with its heading and the line under it; `column`
// receives the panel's layout for what follows.
QWidget* headedPanel(const QString& name, const QString& title, const QString& line,
                     QVBoxLayout** column) {
    // Made without a parent: the panel gets one when the constructor adds it to the page's column.
    auto* panel = new QWidget;
    panel->setObjectName(name);
    *column = new QVBoxLayout(panel);
    (*column)->setContentsMargins(0, 0, 0, 0);
    (*column)->setSpacing(14);
    auto* heading = new QVBoxLayout;
    heading->setSpacing(4);
    heading->addWidget(makeLabel(title, TextRole::headlineSmall, panel));
    heading->addWidget(mutedLine(line, TextRole::bodyMedium, panel));
    (*column)->addLayout(heading);
    return panel;
}

// The item cards' delete button, in the colours of the theme shown now.
QIcon deleteItemIcon() {
    return AppIcons::icon(QStringLiteral("delete_outline"),
                          AppTheme::current().colorScheme.onSurfaceVariant, 22);
}

// Counts Unicode code points and not the UTF-16 units that QString::size() gives: an emoji outside
// the basic plane counts as 1 here and as 2 there.
int codePoints(const QString& text) {
    return static_cast<int>(text.toUcs4().size());
}

}  // namespace

VoiceQuoteSheet::VoiceQuoteSheet(QString currency, QWidget* parent)
    : QWidget(parent), m_currency(std::move(currency)) {
    setObjectName(QStringLiteral("voice-quote-sheet"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = new SheetScroll(this);
    m_scroll->setObjectName(QStringLiteral("voice-quote-scroll"));
    // The page takes the viewport's width, and with the horizontal bar switched off the content
    // has to wrap to fit it.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    auto* page = new QWidget(m_scroll);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 0, 24, 24);
    column->setSpacing(0);
    // Both panels are made before the first render, which touches widgets of each. Going from one
    // to the other later is a matter of visibility, so the transcript and the preview's fields
    // keep their contents.
    m_capture = buildCapture();
    m_preview = buildPreview();
    column->addWidget(m_capture);
    column->addWidget(m_preview);
    // Takes up the height left over when the sheet is taller than its panel, which keeps the panel
    // at the top.
    column->addStretch(1);
    m_scroll->setWidget(page);
    outer->addWidget(m_scroll);
    render();
}

VoiceQuoteSheet::~VoiceQuoteSheet() = default;

// Makes the widgets of the capture panel without deciding what they show: the status text, the
// visibility of the buttons and progress ring, and the button labels for the current stage come
// from render.
QWidget* VoiceQuoteSheet::buildCapture() {
    QVBoxLayout* column = nullptr;
    QWidget* panel =
        headedPanel(QStringLiteral("voice-capture-panel"), kCaptureTitle, kCaptureLine, &column);

    auto* box = new InstructionBox(panel);
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(20, 18, 20, 18);
    boxColumn->setSpacing(8);
    auto* mic = new AppIconLabel(QStringLiteral("mic"), 44, box);
    mic->setObjectName(QStringLiteral("voice-instruction-mic"));
    mic->setAlignment(Qt::AlignCenter);
    boxColumn->addWidget(mic, 0, Qt::AlignHCenter);
    m_status = makeLabel(QString(), TextRole::titleMedium, box);
    m_status->setObjectName(QStringLiteral("voice-status"));
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setWordWrap(true);
    boxColumn->addWidget(m_status);
    QLabel* example = mutedLine(kExample, TextRole::bodySmall, box);
    example->setObjectName(QStringLiteral("voice-example"));
    example->setAlignment(Qt::AlignCenter);
    boxColumn->addWidget(example);
    column->addWidget(box);

    auto* field = new QVBoxLayout;
    field->setSpacing(6);
    QLabel* caption = makeLabel(kTranscriptLabel, TextRole::labelLarge, panel);
    caption->setProperty("muted", true);
    field->addWidget(caption);
    m_transcript = new QPlainTextEdit(panel);
    m_transcript->setObjectName(QStringLiteral("voice-transcript-field"));
    m_transcript->setPlaceholderText(kTranscriptHint);
    m_transcript->setTabChangesFocus(true);
    caption->setBuddy(m_transcript);
    const auto fitTranscript = [this] {
        // Three to six lines high, growing with what is written.
        int lines = 0;
        for (QTextBlock block = m_transcript->document()->begin(); block.isValid();
             block = block.next()) {
            // lineCount counts lines after wrapping, so one long paragraph can stand for several.
            // A block that has not been laid out yet reports 0 and is counted as 1.
            lines += qMax(1, block.layout() ? block.layout()->lineCount() : 1);
        }
        // An empty text counts 1 line and gets 3, a text of 5 lines gets 5, and one of 9 lines
        // gets 6 and scrolls inside the field.
        lines = qBound(kTranscriptMinLines, lines, kTranscriptMaxLines);
        const QFontMetrics metrics(m_transcript->font());
        // At a line spacing of 20, four lines give 20 * 4 + 32 + 6 = 118 pixels.
        m_transcript->setFixedHeight(metrics.lineSpacing() * lines + 2 * 16 + 6);
    };
    fitTranscript();
    connect(m_transcript, &QPlainTextEdit::textChanged, this, [this, fitTranscript] {
        fitTranscript();
        // The analyse button follows the text.
        render();
    });
    field->addWidget(m_transcript);
    column->addLayout(field);

    m_captureError = errorLabel(QStringLiteral("voice-error"), panel);
    column->addWidget(m_captureError);

    m_progress = new CircularProgressIndicator(36, 4, panel);
    m_progress->setObjectName(QStringLiteral("voice-progress"));
    column->addWidget(m_progress, 0, Qt::AlignHCenter);

    m_captureButtons = new QWidget(panel);
    auto* buttons = new QHBoxLayout(m_captureButtons);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(12);
    m_secondary = new AppButton(
        kManualContinue,
        [this] {
            // The stage is read at the click and not when the button is made, so one button serves
            // both roles. render changes its label and icon to match, and the two must be changed
            // together.
            if (m_stage == VoiceStage::listening)
                cancelRecording();
            else
                close(std::nullopt);
        },
        QStringLiteral("close"), false, true, m_captureButtons);
    m_secondary->setObjectName(QStringLiteral("voice-secondary-action"));
    buttons->addWidget(m_secondary, 1);
    m_primary = new AppButton(
        kStartListening,
        [this] {
            if (m_stage == VoiceStage::listening)
                runDetached(stopAndParse(), QStringLiteral("Voice quote parsing failed: "));
            else
                startRecording();
        },
        QStringLiteral("mic"), false, false, m_captureButtons);
    m_primary->setObjectName(QStringLiteral("voice-primary-action"));
    buttons->addWidget(m_primary, 1);
    column->addWidget(m_captureButtons);

    m_parse = makeTonalButton(kPrepareFromText, QStringLiteral("auto_awesome"), panel);
    m_parse->setObjectName(QStringLiteral("voice-parse-button"));
    connect(m_parse, &QPushButton::clicked, this,
            [this] { runDetached(parse(), QStringLiteral("Voice quote parsing failed: ")); });
    column->addWidget(m_parse);
    return panel;
}

QWidget* VoiceQuoteSheet::buildPreview() {
    QVBoxLayout* column = nullptr;
    QWidget* panel =
        headedPanel(QStringLiteral("voice-preview-panel"), kPreviewTitle, kPreviewLine, &column);

    // "Ham konuşma metni": closed at first; a tap opens the transcript as the
    // service returned it.
    auto* toggle = new TapBox(
        [this] {
            // A tap can only come while the panel is on screen, so isVisible tells here whether
            // the transcript itself is open.
            const bool open = !m_rawTranscript->isVisible();
            m_rawTranscript->setVisible(open);
            m_rawChevron->setIconName(open ? QStringLiteral("expand_less")
                                           : QStringLiteral("expand_more"));
            // Tells the layout around the scroll area that the height it needs has changed, so
            // that heightForWidth is asked again and the sheet follows the opened or closed text.
            m_scroll->updateGeometry();
        },
        panel);
    toggle->setObjectName(QStringLiteral("voice-raw-toggle"));
    m_rawToggle = toggle;
    auto* toggleRow = new QHBoxLayout(toggle);
    toggleRow->setContentsMargins(14, 10, 14, 10);
    auto* toggleTexts = new QVBoxLayout;
    toggleTexts->setSpacing(2);
    toggleTexts->addWidget(makeLabel(kRawTitle, TextRole::titleSmall, toggle));
    toggleTexts->addWidget(mutedLine(kRawSubtitle, TextRole::bodySmall, toggle));
    toggleRow->addLayout(toggleTexts, 1);
    m_rawChevron = new AppIconLabel(QStringLiteral("expand_more"), 22, toggle);
    toggleRow->addWidget(m_rawChevron);
    column->addWidget(toggle);
    m_rawTranscript = serviceText(QString(), TextRole::bodyMedium, panel);
    m_rawTranscript->setObjectName(QStringLiteral("voice-raw-transcript"));
    m_rawTranscript->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                             Qt::TextSelectableByKeyboard);
    m_rawTranscript->setContentsMargins(14, 0, 14, 0);
    m_rawTranscript->hide();
    column->addWidget(m_rawTranscript);

    auto* warnings = new QWidget(panel);
    warnings->setObjectName(QStringLiteral("voice-warnings"));
    // m_warnings is the layout inside this box and not the box itself. hydrate fills it and
    // reaches the box through parentWidget() to hide it when there is nothing to show.
    m_warnings = new QVBoxLayout(warnings);
    m_warnings->setContentsMargins(0, 0, 0, 0);
    m_warnings->setSpacing(6);
    column->addWidget(warnings);

    m_customer = new EditorField(kCustomerLabel, QStringLiteral("voice-customer-field"), 1,
                                 QString(), panel);
    // Added with an empty icon; render chooses the icon and the tooltip from the draft's
    // confidence in the customer.
    m_customerMark = m_customer->lineEdit()->addAction(QIcon(), QLineEdit::TrailingPosition);
    m_customerMark->setObjectName(QStringLiteral("voice-customer-mark"));
    column->addWidget(m_customer);
    m_title =
        new EditorField(kTitleLabel, QStringLiteral("voice-title-field"), 1, QString(), panel);
    column->addWidget(m_title);

    column->addSpacing(4);
    column->addWidget(makeLabel(kItemsHeading, TextRole::titleMedium, panel));
    m_itemBox = new QWidget(panel);
    m_itemBox->setObjectName(QStringLiteral("voice-items"));
    m_itemList = new QVBoxLayout(m_itemBox);
    m_itemList->setContentsMargins(0, 0, 0, 0);
    m_itemList->setSpacing(10);
    column->addWidget(m_itemBox);
    column->addSpacing(4);

    m_paymentTerms = new EditorField(
        kPaymentTermsLabel, QStringLiteral("voice-payment-terms-field"), 2, QString(), panel);
    column->addWidget(m_paymentTerms);
    m_notes =
        new EditorField(kNotesLabel, QStringLiteral("voice-notes-field"), 2, QString(), panel);
    column->addWidget(m_notes);

    m_previewError = errorLabel(QStringLiteral("voice-preview-error"), panel);
    column->addWidget(m_previewError);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    m_restart = new AppButton(
        kSayAgain, [this] { restart(); }, QStringLiteral("mic"), false, true, panel);
    m_restart->setObjectName(QStringLiteral("voice-restart"));
    buttons->addWidget(m_restart, 1);
    m_add = new AppButton(
        kAddToQuote, [this] { apply(); }, QStringLiteral("add"), false, false, panel);
    m_add->setObjectName(QStringLiteral("voice-add-to-quote"));
    buttons->addWidget(m_add, 1);
    column->addLayout(buttons);
    return panel;
}

// Opens the sheet over the anchor and suspends until it closes. The value that close hands to the
// overlay is the one awaited here, so the caller gets a result only after apply has accepted the
// draft.
QCoro::Task<std::optional<VoiceQuoteApplyResult>> VoiceQuoteSheet::show(QWidget* anchor,
                                                                        QString currency) {
    auto* content = new VoiceQuoteSheet(std::move(currency), anchor);
    BottomSheetOptions options;
    options.scrollControlled = true;
    options.maxWidth = kSheetMaxWidth;
    options.objectName = QStringLiteral("voice-quote-overlay");
    AppBottomSheet* sheet = AppBottomSheet::show(anchor, content, options);
    co_return co_await sheet->resultAs<VoiceQuoteApplyResult>();
}

// Goes through the layout and not through the child widgets, so the labels come in the order in
// which the warnings are shown.
QList<QLabel*> VoiceQuoteSheet::warningLabels() const {
    QList<QLabel*> labels;
    for (int i = 0; i < m_warnings->count(); ++i) {
        if (QWidget* row = m_warnings->itemAt(i)->widget()) {
            if (auto* label = row->findChild<QLabel*>(QStringLiteral("voice-warning-text")))
                labels.append(label);
        }
    }
    return labels;
}

// isVisibleTo asks whether the label would show once the sheet does, so the answer also holds
// before the sheet is on screen, when isVisible would be false for every label.
QString VoiceQuoteSheet::shownError() const {
    const QLabel* label = m_stage == VoiceStage::preview ? m_previewError : m_captureError;
    return label->isVisibleTo(this) ? label->text() : QString();
}

// The stage serves as the lock: it becomes processing before the first suspension, and a second
// call returns at once until an answer or a failure has set another stage. A failed request ends
// in the error stage, where the transcript can be changed and sent again.
QCoro::Task<void> VoiceQuoteSheet::parse() {
    // One request at a time.
    if (m_stage == VoiceStage::processing)
        co_return;
    const QString transcript = m_transcript->toPlainText().trimmed();
    // Measured after trimming, so blanks do not help a text reach the minimum. A text that is too
    // short gets its message here and no request is sent.
    if (codePoints(transcript) < kVoiceMinTranscriptLength) {
        m_stage = VoiceStage::error;
        m_error = kVoiceTooShortMessage;
        render();
        co_return;
    }
    m_stage = VoiceStage::processing;
    m_error.reset();
    render();

    // Read when used, not followed: the services as they are now.
    std::shared_ptr<VoiceQuoteService> service;
    // The shared pointers keep both services alive for the whole request, even when the sheet is
    // closed in the meantime.
    std::shared_ptr<AnalyticsService> analytics;
    if (platform::ProviderContainer* container = platform::ProviderScope::containerOf(this)) {
        service = container->read(voiceQuoteServiceProvider);
        analytics = container->read(analyticsServiceProvider);
    }
    const QString currency = m_currency;
    // The sheet may be destroyed while the request runs. After the co_await the guard has to be
    // asked before any member is touched; the currency, the transcript and the services are locals
    // of the coroutine and stay usable.
    ScreenGuard guard(this);
    std::optional<VoiceQuoteDraft> draft;
    std::exception_ptr failure;
    try {
        // A missing service is thrown into the same path as a refused request, so both end as an
        // error the user can see.
        if (!service)
            throw StateError(QStringLiteral("Voice parsing is not available here."));
        draft = co_await service->parse(currency, transcript);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // Reported before the guard is asked: a failure counts even when the sheet has closed, and
        // neither the event nor the log line needs the sheet.
        if (analytics)
            reportEvent(analytics, QStringLiteral("voice_quote_failed"));
        qDebug().noquote() << QStringLiteral("Voice quote parsing failed: ") + errorText(failure);
        // A sheet closed meanwhile drops the answer.
        if (!guard)
            co_return;
        m_stage = VoiceStage::error;
        // The service's own refusal can be of any length.
        m_error = cutLongMessage(shownErrorText(failure, AppLocalizationsTr()));
        render();
        co_return;
    }
    // An answer for a closed sheet stops here, before hydrate would write to its widgets, and is
    // not reported as parsed.
    if (!guard)
        co_return;
    // Without a failure the assignment above has completed, so the draft holds a value.
    hydrate(*draft);
    if (analytics) {
        reportEvent(
            analytics, QStringLiteral("voice_quote_parsed"),
            AnalyticsParameters{{QStringLiteral("item_count"), qint64(draft->items.size())}});
    }
    // Set after the fields and cards are filled, so the preview appears complete. The render
    // inside hydrate still ran in the processing stage and left the capture panel showing.
    m_stage = VoiceStage::preview;
    render();
}

void VoiceQuoteSheet::hydrate(const VoiceQuoteDraft& answer) {
    // The service's own wording can be of any length and is only shown:
    // cut here, as laying out a megabyte holds the window for seconds.
    VoiceQuoteDraft draft = answer;
    draft.transcript = cutLongMessage(draft.transcript);
    for (QString& warning : draft.warnings)
        warning = cutLongMessage(warning);
    // The copy with the shortened texts is the one kept. apply later combines it with the edited
    // items and fields.
    m_draft = draft;
    // These four texts are edited in their fields alone, and apply reads them back from there. The
    // items differ: each change in a card is written to m_items at once.
    m_customer->setText(draft.customerName);
    m_title->setText(draft.title);
    m_paymentTerms->setText(draft.paymentTerms);
    m_notes->setText(draft.notes);
    m_rawTranscript->setText(draft.transcript);

    // takeAt only takes the item out of the layout, so the row and the layout item that held it
    // are both deleted here.
    while (QLayoutItem* item = m_warnings->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Limits the rows made for a long list; mid returns the whole list when it has fewer warnings
    // than the limit.
    for (const QString& warning : draft.warnings.mid(0, kVoiceMostWarningRows)) {
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("voice-warning"));
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(8);
        auto* icon = new AppIconLabel(QStringLiteral("warning_amber"), 18, row);
        icon->setColor(QColor(0xD9, 0x77, 0x06));
        layout->addWidget(icon, 0, Qt::AlignTop);
        QLabel* text = serviceText(warning, TextRole::bodySmall, row);
        // warningLabels finds the text of a row by this name, so the two have to stay the same.
        text->setObjectName(QStringLiteral("voice-warning-text"));
        layout->addWidget(text, 1);
        m_warnings->addWidget(row);
    }
    // A hidden box takes neither height nor spacing in the column, so a draft without warnings
    // leaves no gap.
    m_warnings->parentWidget()->setVisible(!draft.warnings.isEmpty());

    // The new items must be in place before rebuildItems, which makes one card for each entry of
    // m_items.
    m_items.clear();
    for (const VoiceQuoteItemDraft& item : draft.items)
        m_items.append(EditableVoiceItem::fromDraft(item));
    rebuildItems();
    render();
}

void VoiceQuoteSheet::rebuildItems() {
    for (QWidget* card : m_itemCards) {
        // Deletion waits for the event loop, and until then the old card is still in the layout.
        // Hidden, it takes up no room beside the new ones.
        card->hide();
        card->deleteLater();
    }
    // Once off this list an old card finds itself at index -1, so a late signal from it changes no
    // item.
    m_itemCards.clear();
    m_itemNames.clear();
    // Made while their list is hidden: cards added to a page on screen are
    // styled and laid out one at a time, a few hundred of them for seconds.
    m_itemBox->hide();
    for (int i = 0; i < m_items.size(); ++i) {
        const EditableVoiceItem& item = m_items[i];
        auto* body = new QWidget;
        auto* column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(10);

        auto* first = new QHBoxLayout;
        first->setSpacing(8);
        auto* name = new EditorField(kItemLabel + QString::number(i + 1),
                                     QStringLiteral("voice-item-name"), 1, QString(), body);
        // The texts are set before the signals are connected further down, so filling a card does
        // not write back into m_items.
        name->setText(item.name);
        first->addWidget(name, 1);
        auto* remove = new QToolButton(body);
        remove->setObjectName(QStringLiteral("voice-item-delete"));
        remove->setIcon(deleteItemIcon());
        remove->setIconSize(QSize(22, 22));
        remove->setToolTip(kDeleteItem);
        remove->setAccessibleName(kDeleteItem);
        remove->setCursor(Qt::PointingHandCursor);
        remove->setAutoRaise(true);
        first->addWidget(remove, 0, Qt::AlignBottom);
        column->addLayout(first);

        auto* numbers = new QWidget(body);
        numbers->setObjectName(QStringLiteral("voice-item-numbers"));
        auto* numbersRow = new BreakpointRowLayout(kItemNumbersOneRow, 3, 12, numbers);
        auto* quantity = new EditorField(kQuantityLabel, QStringLiteral("voice-item-quantity"), 1,
                                         QString(), numbers);
        quantity->setText(item.quantity);
        // This is a hint to input methods, which may offer a number keyboard, and not a check on
        // what is typed. The item therefore keeps quantity and price as text.
        quantity->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        auto* unit =
            new EditorField(kUnitLabel, QStringLiteral("voice-item-unit"), 1, QString(), numbers);
        unit->setText(item.unit);
        auto* price = new EditorField(kPriceLabel, QStringLiteral("voice-item-price"), 1,
                                      m_currency, numbers);
        price->setText(item.unitPrice);
        price->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        for (EditorField* field : {quantity, unit, price})
            numbersRow->addWidget(field);
        column->addWidget(numbers);

        auto* card = new AppCard(body, QMargins(14, 12, 14, 14));
        card->setObjectName(QStringLiteral("voice-item-card"));
        // A card finds its line by its place in the list, which a deletion
        // above it changes.
        const auto edits = [this, card](QString EditableVoiceItem::*field) {
            // The member pointer says which text of the item to write, so one lambda serves four
            // fields: the one made for unit stores into m_items[at].unit.
            return [this, card, field](const QString& text) {
                // With three cards, deleting the first moves the third from index 2 to index 1,
                // and its next change goes to m_items[1].
                const int at = static_cast<int>(m_itemCards.indexOf(card));
                if (at >= 0 && at < m_items.size())
                    m_items[at].*field = text;
            };
        };
        connect(name, &EditorField::textChanged, this, edits(&EditableVoiceItem::name));
        connect(quantity, &EditorField::textChanged, this, edits(&EditableVoiceItem::quantity));
        connect(unit, &EditorField::textChanged, this, edits(&EditableVoiceItem::unit));
        connect(price, &EditorField::textChanged, this, edits(&EditableVoiceItem::unitPrice));
        // The index is looked up at the click for the same reason. A card no longer listed gives
        // -1, which removeItem turns away.
        connect(remove, &QToolButton::clicked, this,
                [this, card] { removeItem(static_cast<int>(m_itemCards.indexOf(card))); });
        m_itemList->addWidget(card);
        // The list is still hidden, so this only marks the card as shown; it appears together with
        // the others when the list does.
        card->show();
        // Appended in the order of m_items, which gives the card, its name field and its item the
        // same index.
        m_itemCards.append(card);
        m_itemNames.append(name);
    }
    m_itemBox->show();
    m_scroll->updateGeometry();
}

// Takes one line out of the three parallel lists and leaves the other cards standing, so their
// fields keep focus and cursor. An index outside the lists changes nothing.
void VoiceQuoteSheet::removeItem(int index) {
    if (index < 0 || index >= m_items.size() || index >= m_itemCards.size())
        return;
    m_items.removeAt(index);
    QWidget* card = m_itemCards.takeAt(index);
    m_itemNames.removeAt(index);
    card->hide();
    // Deleted later because the click that leads here comes from a button inside this card, and
    // its signal is still being handled.
    card->deleteLater();
    // The cards below count "Kalem 1, 2, …" from the top again.
    for (int i = index; i < m_itemNames.size(); ++i)
        m_itemNames[i]->setLabel(kItemLabel + QString::number(i + 1));
    m_scroll->updateGeometry();
}

void VoiceQuoteSheet::startRecording() {
    m_error = kVoiceNoMicrophoneMessage;
    render();
}

QCoro::Task<void> VoiceQuoteSheet::stopAndParse() {
    co_await parse();
}

void VoiceQuoteSheet::cancelRecording() {
    // Clearing a written text emits textChanged, which already renders with the old stage. The
    // render at the end shows the final state.
    m_transcript->clear();
    m_stage = VoiceStage::ready;
    m_elapsedSeconds = 0;
    m_error.reset();
    render();
}

// Returns to the capture panel and drops the draft with all edits to its items. The transcript is
// left as it was, so it can be corrected and sent again. m_items is emptied first, which leaves
// rebuildItems with old cards to remove and none to make.
void VoiceQuoteSheet::restart() {
    m_items.clear();
    rebuildItems();
    m_draft.reset();
    m_stage = VoiceStage::ready;
    m_error.reset();
    render();
}

void VoiceQuoteSheet::apply() {
    // Without this check a call outside the preview could use a draft that restart has already
    // dropped.
    if (m_stage != VoiceStage::preview || !m_draft)
        return;
    const VoicePreviewTexts texts{m_customer->text(), m_title->text(), m_paymentTerms->text(),
                                  m_notes->text()};
    const std::optional<VoiceQuoteApplyResult> result = applyVoiceItems(m_items, *m_draft, texts);
    // No result keeps the sheet open in the preview stage with the edits untouched, so the user
    // can correct the items and add them again.
    if (!result) {
        m_error = kVoiceItemsMessage;
        render();
        // The message sits below the cards: brought into view once laid out.
        QTimer::singleShot(0, this,
                           [this] { m_scroll->ensureWidgetVisible(m_previewError, 50, 80); });
        return;
    }
    // The container is looked up from the sheet's place among the widgets, so the event goes out
    // before close takes the sheet away.
    if (platform::ProviderContainer* container = platform::ProviderScope::containerOf(this)) {
        reportEvent(
            container->read(analyticsServiceProvider), QStringLiteral("voice_quote_added"),
            AnalyticsParameters{{QStringLiteral("item_count"), qint64(result->items.size())}});
    }
    close(result);
}

// Ends the sheet through the overlay that holds it; outside an overlay it does nothing. A result
// travels on to the coroutine waiting in show, and without one the overlay closes with no value.
void VoiceQuoteSheet::close(std::optional<VoiceQuoteApplyResult> result) {
    AppOverlay* overlay = AppOverlay::of(this);
    if (!overlay)
        return;
    if (result)
        overlay->close(*result);
    else
        overlay->close();
}

// Sets the widgets from the stage, the error, the draft and the transcript and changes none of
// these, so it can be repeated at will once both panels exist. It also runs on each change of the
// transcript, so work added here is done at every keystroke.
void VoiceQuoteSheet::render() {
    const bool preview = m_stage == VoiceStage::preview;
    const bool processing = m_stage == VoiceStage::processing;
    const bool listening = m_stage == VoiceStage::listening;
    const ColorScheme& scheme = AppTheme::current().colorScheme;

    // Every stage but preview shows the capture panel, so an error leaves the transcript in view.
    m_capture->setVisible(!preview);
    m_preview->setVisible(preview);

    m_status->setText(processing  ? kStatusProcessing
                      : listening ? kStatusListening + formatVoiceDuration(m_elapsedSeconds)
                                  : kStatusIdle);
    // Locked while a request runs, so the text on screen stays the one that was sent.
    m_transcript->setEnabled(!processing);
    m_progress->setVisible(processing);
    m_captureButtons->setVisible(!processing);
    m_secondary->setLabel(listening ? kRestartListening : kManualContinue);
    m_secondary->setIconName(listening ? QStringLiteral("refresh") : QStringLiteral("close"));
    m_primary->setLabel(listening ? kStopAndPrepare : kStartListening);
    m_primary->setIconName(listening ? QStringLiteral("stop") : QStringLiteral("mic"));
    // Trimmed as in parse, so a text of blanks offers no button. A text that is merely short does
    // offer it, and parse then explains what is missing.
    m_parse->setVisible(!processing && !listening &&
                        !m_transcript->toPlainText().trimmed().isEmpty());
    m_parse->setIcon(
        AppIcons::icon(QStringLiteral("auto_awesome"), scheme.onSecondaryContainer, 18));

    // Both labels get the same message, since one of them is in the hidden panel. shownError reads
    // the one that belongs to the current stage.
    for (QLabel* label : {m_captureError, m_previewError}) {
        label->setText(m_error.value_or(QString()));
        label->setVisible(m_error.has_value());
    }

    // Without a draft the customer counts as unsure; a confidence exactly at the threshold counts
    // as sure.
    const bool confident = m_draft && m_draft->customerConfidence >= kVoiceConfidentCustomer;
    m_customerMark->setIcon(
        confident ? AppIcons::icon(QStringLiteral("check_circle"), scheme.primary, 20)
                  : AppIcons::icon(QStringLiteral("help_outline"), QColor(0xD9, 0x77, 0x06), 20));
    m_customerMark->setProperty(
        "iconName", confident ? QStringLiteral("check_circle") : QStringLiteral("help_outline"));
    m_customerMark->setToolTip(confident ? QString() : kCheckNeeded);
    m_scroll->updateGeometry();
    // Comes last, because hiding buttons and disabling the transcript above are what can take the
    // focus away.
    keepFocus();
}

void VoiceQuoteSheet::keepFocus() {
    // A hidden button or a disabled field drops the focus, and a sheet
    // without it would not hear Esc: it goes to the transcript where that
    // can be typed into, else to the sheet itself.
    AppOverlay* overlay = AppOverlay::of(this);
    // With another overlay on top the focus belongs there, and taking it back would pull the
    // keyboard away from that overlay.
    if (!overlay || overlay != AppOverlay::topmost())
        return;
    QWidget* focus = QApplication::focusWidget();
    // The overlay holding the focus itself counts as lost too. After a failed request this moves
    // the focus from the overlay back to the transcript, which is enabled again. A focus on a
    // visible widget in the sheet, or outside the overlay, is left alone.
    const bool lost = !focus || focus == overlay ||
                      (overlay->isAncestorOf(focus) && !focus->isVisibleTo(overlay));
    if (!lost)
        return;
    if (m_stage != VoiceStage::preview && m_transcript->isEnabled())
        m_transcript->setFocus(Qt::OtherFocusReason);
    else
        overlay->setFocus(Qt::OtherFocusReason);
}

// A style change can arrive before buildPreview has made the customer mark and the item box, and
// the test of both pointers passes over it. Later ones go through render for the icons it sets and
// then through the delete buttons, which render does not touch.
void VoiceQuoteSheet::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Icons drawn in the theme's colours follow a change of theme, those of
    // the item cards made for the draft too.
    if (event->type() == QEvent::StyleChange && m_customerMark && m_itemBox) {
        render();
        for (QToolButton* remove :
             m_itemBox->findChildren<QToolButton*>(QStringLiteral("voice-item-delete"))) {
            remove->setIcon(deleteItemIcon());
        }
    }
}

}  // namespace dorvane::app
