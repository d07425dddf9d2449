#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include "app/app.h"
#include "app/core/design_system/app_overlay.h"
#include "app/core/design_system/circular_progress_indicator.h"
#include "app/core/design_system/components/app_button.h"
#include "app/core/design_system/components/app_card.h"
#include "app/core/design_system/elided_label.h"
#include "app/core/design_system/snack_bar.h"
#include "app/core/design_system/wrapping_label.h"
#include "app/core/theme/theme_mode.h"
#include "app/features/quotes/domain/quote_calculator.h"
#include "app/features/quotes/domain/quote_editor_state.h"
#include "app/features/quotes/presentation/customer_picker_sheet.h"
#include "app/features/quotes/presentation/editor_field.h"
#include "app/features/quotes/presentation/quote_editor_components.h"
#include "app/features/quotes/presentation/quote_editor_screen.h"
#include "app/features/quotes/presentation/voice_quote_merge_flow.h"
#include "app/features/quotes/presentation/voice_quote_sheet.h"
#include "platform/auth/firebase_auth.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"
#include "tests/app/features/quotes/presentation/quote_editor_world.h"
#include "tests/support/debug_log.h"
#include "tests/support/narrow_layout_check.h"
#include "tests/support/test_support.h"
#include "tests/support/web_failures.h"

using namespace dorvane;
using namespace dorvane::app;
using test::StandInReply;
using namespace std::chrono_literals;

namespace {

// Taken once from the machine's clock. The stored quote's number is expected to carry this year,
// while the validity date is checked in the time zone of the fixture's own `now`.
const QString kYear = QString::number(QDate::currentDate().year());
const QString kRoute = QStringLiteral("voice-quotes/parse");

// The service's draft for a description of an air-conditioner job: a
// customer read with little confidence, two lines (the first without a
// description), two warnings, 10 % tax, a fixed discount larger than the
// first line, 30 days of validity.
const QByteArray kDraftReply = R"({"draft":{
    "transcript":"Mert Acar Bey için 1,5 klima montajı tanesi 4500, 2 saat bakım 123,45",
    "customer":{"name":"Mert Acar Bey","confidence":0.69},
    "title":"Klima montajı","currency":"TRY",
    "items":[
      {"name":"Klima Montajı","quantityMilli":1500,"unit":"adet","unitPriceMinor":450000,
       "taxBasisPoints":2000,"confidence":0.9},
      {"name":"Bakım","description":"yıllık","quantityMilli":2000,"unit":"saat",
       "unitPriceMinor":12345,"taxBasisPoints":1000}],
    "warnings":["Birim fiyat tahmin edildi","<b>KDV</b> oranını kontrol edin"],
    "taxRateBasisPoints":1000,
    "discount":{"type":"fixed","value":680000},
    "paymentTerms":"Yarısı peşin","validityDays":30,"notes":"Montaj dahildir"}})";

// Builds the smallest draft that can be merged: one line, quantity 1 (1000 thousandths), price
// 10.00 (1000 minor units). The name goes into the JSON as it is and before the second arg() call,
// so it must hold no quote, no backslash and no percent sign with a digit after it.
QByteArray draftFor(const char* customer, double confidence = 0.95) {
    return QStringLiteral(R"({"draft":{"transcript":"x","customer":{"name":"%1","confidence":%2},
        "items":[{"name":"Boya","quantityMilli":1000,"unitPriceMinor":1000}]}})")
        .arg(QString::fromUtf8(customer))
        .arg(confidence)
        .toUtf8();
}

// Adds the sheet to the editor fixture. The helpers that assert return void, because gtest's
// ASSERT macros return from the function they stand in and need it to have no result.
class VoiceQuoteSheetTest : public test::QuoteEditorWorld {
protected:
    // While this is null, openSheet() opens a new editor; once set, the same editor is used again,
    // so several drafts can be merged into it. A test that starts the app anew has to set it back
    // to null first.
    QuoteEditorScreen* screen = nullptr;
    // Guarded, since closing the sheet can destroy it while the test goes on: the pointer then
    // turns null instead of dangling. openSheet() points it at the sheet just opened.
    QPointer<VoiceQuoteSheet> sheet;

    // The editor with the real voice link, and its banner's sheet open.
    void openSheet() {
        // Set before the editor is opened, so that the banner's button leads to the real sheet
        // from the start.
        links.openVoiceQuote = openVoiceQuote;
        if (!screen) {
            screen = openEditor();
            ASSERT_NE(screen, nullptr);
        }
        ASSERT_TRUE(screen->voiceButton()->isVisible());
        click(screen->voiceButton());
        // The overlay is awaited first; the sheet is looked up by name once its overlay is there.
        ASSERT_NE(waitForOverlay(QStringLiteral("voice-quote-overlay")), nullptr);
        sheet = find<VoiceQuoteSheet>(QStringLiteral("voice-quote-sheet"));
        ASSERT_NE(sheet, nullptr);
    }

    // Where the window's keys go (also while the test's window is not the
    // active one).
    QWidget* focused() const { return app()->window()->focusWidget(); }

    void typeTranscript(const QString& text) { typeInto(sheet->transcriptField(), text); }

    // Types the description, asks for a draft and waits for the preview.
    void parseTo(VoiceStage stage, const QString& text = QStringLiteral("Klima montajı")) {
        // Needs a sheet that is open and shows its text field. In a preview, the restart button
        // has to be clicked first.
        typeTranscript(text);
        click(sheet->parseButton());
        ASSERT_TRUE(test::waitUntil([&] { return sheet->stage() == stage; }))
            << static_cast<int>(sheet->stage());
    }

    // Finds a field by the object name of its inner editor. The cards use the same names, so the
    // search has to stay inside one card. The index counts from 0 and must not be negative; an
    // index past the last card, or an unknown name, gives null.
    EditorField* itemField(int card, const QString& name) const {
        const QList<QWidget*> cards = sheet->itemCards();
        if (card >= cards.size())
            return nullptr;
        for (EditorField* field : cards[card]->findChildren<EditorField*>()) {
            if (field->editor()->objectName() == name)
                return field;
        }
        return nullptr;
    }

    QString itemCaption(int card) const {
        // The first label of the name field: "Kalem n".
        EditorField* name = itemField(card, QStringLiteral("voice-item-name"));
        return name ? name->findChild<QLabel*>()->text() : QString();
    }

    // Reads item_count from the latest event of that name, so earlier ones do not disturb a test
    // that merges or parses twice. No such event, or one without parameters, gives nullopt, which
    // equals no number. The value has to be held as a 64-bit integer, or std::get throws.
    std::optional<qint64> itemCount(const QString& event) const {
        const auto found = analytics->named(event);
        if (found.isEmpty() || !found.last().parameters)
            return std::nullopt;
        return std::get<qint64>(found.last().parameters->value(QStringLiteral("item_count")));
    }

    void shoot(const QString& name) { world->screenshot(QStringLiteral("voice-quote-") + name); }
};

// --- The request --------------------------------------------------------------

TEST_F(VoiceQuoteSheetTest, ThreeCharactersGoWithTheBearerTokenAndTwoGoNowhere) {
    world->webService().respond(kRoute, StandInReply::json(200, kDraftReply));
    startApp();
    openSheet();
    EXPECT_EQ(sheet->stage(), VoiceStage::ready);
    EXPECT_EQ(sheet->statusLabel()->text(),
              QStringLiteral("Mikrofona dokunup doğal biçimde anlatın"));
    // Spaces alone offer nothing to analyse.
    EXPECT_FALSE(sheet->parseButton()->isVisible());
    // Four blanks are trimmed to an empty text, so the button stays hidden. The two letters below
    // are enough to show it, though still too few to send.
    typeTranscript(QStringLiteral("    "));
    EXPECT_FALSE(sheet->parseButton()->isVisible());

    typeTranscript(QStringLiteral("  ab  "));
    ASSERT_TRUE(sheet->parseButton()->isVisible());
    EXPECT_EQ(sheet->parseButton()->text(), QStringLiteral("Bu metinden teklif hazırla"));
    // The stage is checked right after the click, without waiting: a text that is too short is
    // refused on the spot, before a request is made.
    click(sheet->parseButton());
    EXPECT_EQ(sheet->stage(), VoiceStage::error);
    EXPECT_EQ(sheet->shownError(),
              QStringLiteral("Önce teklif bilgilerini söyleyin veya metin olarak yazın."));
    // Characters count, not the halves of a pair that encodes one.
    sheet->transcriptField()->setPlainText(QStringLiteral(" 👍a "));
    // The thumb is one character but two UTF-16 units. A plain QString size would count 3 for this
    // text and let it through; counted as characters it is 2 and is refused.
    click(sheet->parseButton());
    EXPECT_EQ(sheet->stage(), VoiceStage::error);
    // Gives a request sent by mistake the time to arrive, since a count of zero read at once would
    // prove little.
    QTest::qWait(50);
    EXPECT_EQ(world->webService().count(kRoute), 0);
    // A refusal made by the sheet itself is not logged as a failed parse, unlike the missing
    // session and the service's errors in the tests below.
    EXPECT_TRUE(analytics->named(QStringLiteral("voice_quote_failed")).isEmpty());

    typeTranscript(QStringLiteral(" abc "));
    // Return must not spoil the text: the blanks typed around it, and any line break from this
    // key, are trimmed away, so the body below holds just abc.
    QTest::keyClick(sheet->transcriptField(), Qt::Key_Return);
    click(sheet->parseButton());
    ASSERT_TRUE(world->webService().waitForRequests(kRoute, 1));
    const test::RecordedRequest request = world->webService().requests(kRoute).first();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, QStringLiteral("/api/v1/voice-quotes/parse"));
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    // Compared byte for byte, so the order of the keys and the lack of spaces are part of the
    // check. Language and currency travel with the text.
    EXPECT_EQ(request.body, R"({"transcript":"abc","language":"tr-TR","currency":"TRY"})");
    // False asks for the token at hand rather than a fresh one, so it is the same token that the
    // request carried.
    const QString token = test::await(world->auth().getIdToken(false));
    EXPECT_EQ(request.header("Authorization"), "Bearer " + token.toUtf8());
    EXPECT_EQ(request.bearerUid, uid);
    ASSERT_TRUE(test::waitUntil([&] { return sheet->stage() == VoiceStage::preview; }));
    // Counts the lines of the draft, which are two in kDraftReply.
    EXPECT_EQ(itemCount(QStringLiteral("voice_quote_parsed")), 2);
}

TEST_F(VoiceQuoteSheetTest, SignedOutTheSheetSaysSoAndSendsNothing) {
    startApp();
    openSheet();
    typeTranscript(QStringLiteral("Boya işi"));
    // The session ends while the sheet is open.
    test::await(world->auth().signOut());
    // The sheet is clicked only after the user is really gone; otherwise the request could still
    // find a session and be sent.
    ASSERT_TRUE(test::waitUntil([&] { return !world->auth().currentUser().has_value(); }));
    // Signing out does not close the sheet by itself, so the user still has the typed text and can
    // be told what happened.
    ASSERT_TRUE(sheet->isVisible());
    click(sheet->parseButton());
    ASSERT_TRUE(test::waitUntil([&] { return sheet->stage() == VoiceStage::error; }));
    EXPECT_EQ(sheet->shownError(), QStringLiteral("Oturum bulunamadı."));
    EXPECT_EQ(sheet->transcriptField()->toPlainText(), QStringLiteral("Boya işi"));
    EXPECT_EQ(world->webService().count(kRoute), 0);
    // The missing session is found after the text has passed its check, and it counts as a failed
    // parse although nothing was sent.
    EXPECT_EQ(analytics->named(QStringLiteral("voice_quote_failed")).size(), 1);
}

TEST_F(VoiceQuoteSheetTest, TheServicesRefusalIsShownAsItStandsAndTheTextStaysForARetry) {
    // The markup is there on purpose: it has to appear as typed characters, tags included.
    const QByteArray message = R"({"message":"Metin anlaşılamadı: <b>fiyat</b> yok."})";
    // The two replies are used in turn: the first request gets the refusal, the retry gets the
    // draft.
    world->webService().respond(
        kRoute, {StandInReply::json(422, message), StandInReply::json(200, kDraftReply)});
    startApp();
    openSheet();
    parseTo(VoiceStage::error, QStringLiteral("klima takılacak"));
    EXPECT_EQ(sheet->shownError(), QStringLiteral("Metin anlaşılamadı: <b>fiyat</b> yok."));
    auto* error = find<QLabel>(QStringLiteral("voice-error"));
    ASSERT_NE(error, nullptr);
    // A QLabel guesses the format unless told, and would turn the tags into bold text. Plain text
    // keeps the service's words from being read as markup.
    EXPECT_EQ(error->textFormat(), Qt::PlainText);
    EXPECT_EQ(sheet->transcriptField()->toPlainText(), QStringLiteral("klima takılacak"));
    EXPECT_TRUE(sheet->transcriptField()->isEnabled());
    EXPECT_EQ(analytics->named(QStringLiteral("voice_quote_failed")).size(), 1);
    EXPECT_TRUE(analytics->named(QStringLiteral("voice_quote_parsed")).isEmpty());
    world->screenshots(QStringLiteral("voice-quote-error"));

    // Straight away, the same text again.
    click(sheet->parseButton());
    ASSERT_TRUE(test::waitUntil([&] { return sheet->stage() == VoiceStage::preview; }));
    // The message of the first attempt must be gone once the second succeeds, or the preview would
    // show an old error.
    EXPECT_EQ(sheet->shownError(), QString());
    EXPECT_EQ(world->webService().count(kRoute), 2);
}

// The sheet speaks Turkish in every language, and so does its word for a
// request that got no usable reply; the client's English detail goes to
// the debug output only. A refusal keeps the client's own fixed text.
TEST_F(VoiceQuoteSheetTest, ARequestWithoutAUsableReplyIsToldInTurkishInEveryLanguage) {
    using test::WebFailure;
    test::FailingWebService service(*world);
    const QString refusal = QStringLiteral("Konuşma işlenemedi.");
    // The analytics list keeps growing while the app is started anew for each round. Counting the
    // rounds lets the wait below look for one event more than before, instead of being met by an
    // old one.
    qsizetype failed = 0;
    for (const WebFailure failure : test::kWebFailures) {
        for (const char* language : {"tr", "en", "de"}) {
            SCOPED_TRACE(std::string(test::nameOf(failure)) + " " + language);
            // startApp() begins a new run, so the editor of the round before must not be used
            // again; with null here openSheet() opens one in the new app.
            screen = nullptr;
            startApp(QString::fromLatin1(language));
            openSheet();
            typeTranscript(QStringLiteral("Klima montajı"));
            // The failure is arranged, and the log capture begun, just before the click. The
            // captured lines then belong to this round, and the capture ends with the round's
            // scope.
            service.arrange(failure, kRoute);
            test::DebugLogCapture log;
            click(sheet->parseButton());
            // Lets the arranged failure play out. The wait after it has a generous limit, because
            // the sheet has its error only when the client has given up on the request.
            ASSERT_TRUE(service.settle(failure, kRoute));
            ASSERT_TRUE(test::waitUntil(
                [&] {
                    return analytics->named(QStringLiteral("voice_quote_failed")).size() > failed;
                },
                30s));
            ++failed;
            EXPECT_EQ(sheet->stage(), VoiceStage::error);
            // A server error is a reply, so the client's fixed refusal text is shown. The other
            // failures gave no usable reply and get the Turkish wording, whatever language the app
            // was started in.
            EXPECT_EQ(sheet->shownError(),
                      failure == WebFailure::serverError
                          ? refusal
                          : test::webFailureText(failure, QStringLiteral("tr")));
            const QStringList lines = log.linesStartingWith("Voice quote parsing failed: ");
            // One failure writes one line; a second would mean that the same failure was reported
            // twice.
            ASSERT_EQ(lines.size(), 1);
            EXPECT_TRUE(lines.first().contains(test::debugDetailOf(failure, refusal)))
                << lines.first().toStdString();
        }
    }
}

// Replies far beyond any real draft, well within what the client accepts:
// the sheet makes no more rows, cards or text than a real draft needs, as
// making thousands of them held the window for seconds.
TEST_F(VoiceQuoteSheetTest, AnOversizedReplyIsRefusedOrShownWithinBounds) {
    // Builds a draft of any size. The lines have nothing but a name, and the warnings are bare
    // numbers (0, 1, 2 and so on) instead of strings, so each row shows which warning it came
    // from. The transcript is not escaped and must be plain text.
    const auto draftWith = [](int items, int warnings, const QByteArray& transcript = "x") {
        QByteArray body = R"({"draft":{"transcript":")" + transcript + R"(","items":[)";
        for (int i = 0; i < items; ++i)
            body += QByteArray(i ? "," : "") + R"({"name":"Boya"})";
        body += R"(],"warnings":[)";
        for (int i = 0; i < warnings; ++i)
            body += (i ? "," : "") + QByteArray::number(i);
        return body + "]}}";
    };
    // 131072 words of 8 bytes, the blank included, make 1048576 bytes, one megabyte. The word
    // length also makes the shortened text easy to write down: kLongestMessage / 8 words and an
    // ellipsis. That fits as long as kLongestMessage is a multiple of 8.
    QByteArray words;
    for (int i = 0; i < 128 * 1024; ++i)
        words += "aaaaaaa ";
    // What is left of the 20000 warnings: the first kVoiceMostWarningRows of them, in their order.
    QStringList firstWarnings;
    for (int i = 0; i < kVoiceMostWarningRows; ++i)
        firstWarnings << QString::number(i);
    // Two kinds of limit are covered. Too many lines refuse the whole draft, since dropping some
    // would change the quote, while warnings, messages and transcripts are cut short and still
    // shown. Each row gives the reply and what the sheet has to show for it.
    const struct {
        const char* what;
        StandInReply reply;
        VoiceStage stage;
        QString error;
        QStringList warnings;
        int cards;
        const char* screenshot;
        QString transcript = QStringLiteral("x");  // shown in a preview
    } cases[] = {
        {"2000 lines (32 KB)",
         StandInReply::json(200, draftWith(2000, 0)),
         VoiceStage::error,
         QStringLiteral("Taslakta 2000 kalem var; bir teklife en çok 200 kalem eklenebilir."),
         {},
         0,
         "voice-quote-too-many-lines"},
        {"a refusal of a megabyte",
         StandInReply::json(422, R"({"message":")" + words + R"("})"),
         VoiceStage::error,
         QStringLiteral("aaaaaaa ").repeated(kLongestMessage / 8) + QChar(0x2026),
         {},
         0,
         "voice-quote-huge-refusal"},
        {"20000 warnings (120 KB)", StandInReply::json(200, draftWith(1, 20000)),
         VoiceStage::preview, QString(), firstWarnings, 1, "voice-quote-many-warnings"},
        {"a transcript of a megabyte",
         StandInReply::json(200, draftWith(1, 0, words)),
         VoiceStage::preview,
         QString(),
         {},
         1,
         "voice-quote-huge-transcript",
         QStringLiteral("aaaaaaa ").repeated(kLongestMessage / 8) + QChar(0x2026)},
    };
    startApp();
    openSheet();
    typeTranscript(QStringLiteral("Boya badana"));
    // One sheet serves all the cases, so each also shows that nothing is left of the one before:
    // the last draft has no warnings and must not show those of the third.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // After an error the text and its button are still in view, but a preview hides them, so
        // the way back has to be taken first.
        if (sheet->stage() == VoiceStage::preview)
            click(sheet->restartButton());  // back to the text, kept for the next reply
        world->webService().respond(kRoute, c.reply);
        click(sheet->parseButton());
        // The first two cases both end in an error, so this wait counts on the click having taken
        // the sheet out of the old error. If it had not, the wait would end at once and the
        // message below would be the wrong one. The limit is long because the replies are large.
        ASSERT_TRUE(test::waitUntil([&] { return sheet->stage() == c.stage; }, 60s));
        EXPECT_EQ(sheet->shownError(), c.error);
        QStringList shown;
        for (QLabel* label : sheet->warningLabels())
            shown << label->text();
        EXPECT_EQ(shown, c.warnings);
        // For the 2000 lines this is 0: the sheet makes no cards at all, not the first 200.
        EXPECT_EQ(sheet->itemCards().size(), c.cards);
        if (c.stage == VoiceStage::preview)
            EXPECT_EQ(sheet->rawTranscript()->text(), c.transcript);
        world->screenshots(QString::fromLatin1(c.screenshot));
    }
}

TEST_F(VoiceQuoteSheetTest, ARequestUnderWayLocksTheInputAndClosingDropsItsLateAnswer) {
    StandInReply late = StandInReply::json(422, R"({"message":"Geç cevap"})");
    // The delay holds the answer back long enough to look at the sheet in between and then to
    // close it before the answer comes.
    late.delay = std::chrono::milliseconds(400);
    world->webService().respond(kRoute, late);
    startApp();
    openSheet();
    typeTranscript(QStringLiteral("iki adet boya"));
    click(sheet->parseButton());
    // Once the request has arrived and its answer is held back, the sheet is sure to be in the
    // processing stage, so the checks below do not race with the reply.
    ASSERT_TRUE(world->webService().waitForRequests(kRoute, 1));
    EXPECT_EQ(sheet->stage(), VoiceStage::processing);
    EXPECT_EQ(sheet->statusLabel()->text(), QStringLiteral("Teklif taslağı hazırlanıyor…"));
    EXPECT_FALSE(sheet->transcriptField()->isEnabled());
    EXPECT_TRUE(sheet->progress()->isVisible());
    EXPECT_FALSE(sheet->primaryButton()->isVisible());
    EXPECT_FALSE(sheet->secondaryButton()->isVisible());
    EXPECT_FALSE(sheet->parseButton()->isVisible());
    // A second request cannot start meanwhile.
    test::await(sheet->parse());
    // The direct call passes by the hidden button, so it is the sheet's own check of its stage
    // that keeps the count at one.
    EXPECT_EQ(world->webService().count(kRoute), 1);
    world->screenshots(QStringLiteral("voice-quote-processing"));
    // The field and the buttons gave up the focus; the sheet keeps it, so
    // that Esc still reaches it.
    ASSERT_NE(focused(), nullptr);
    // Either the overlay itself or something inside it may hold the focus; both let the key reach
    // the overlay.
    EXPECT_TRUE(focused() == AppOverlay::topmost() ||
                AppOverlay::topmost()->isAncestorOf(focused()));

    QTest::keyClick(focused(), Qt::Key_Escape);
    ASSERT_TRUE(noOverlay());
    // The failure still counts; the closed sheet is left alone.
    ASSERT_TRUE(test::waitUntil(
        [&] { return !analytics->named(QStringLiteral("voice_quote_failed")).isEmpty(); }));
    // Runs whatever the late answer has queued, so that the checks below would see an effect on
    // the editor or a message if there were one.
    QCoreApplication::processEvents();
    EXPECT_TRUE(screen->state()->items.isEmpty());
    EXPECT_EQ(snackBarText(), QString());
    EXPECT_EQ(AppOverlay::topmost(), nullptr);

    // A late draft is dropped the same way.
    StandInReply lateDraft = StandInReply::json(200, kDraftReply);
    lateDraft.delay = std::chrono::milliseconds(200);
    world->webService().respond(kRoute, lateDraft);
    // The editor is still open and is used again; the pointer now names a new sheet.
    openSheet();
    typeTranscript(QStringLiteral("iki adet boya"));
    click(sheet->parseButton());
    // The service counts over the whole test, so the second sheet's request is number two.
    ASSERT_TRUE(world->webService().waitForRequests(kRoute, 2));
    QTest::keyClick(focused(), Qt::Key_Escape);
    ASSERT_TRUE(noOverlay());
    // There is no event to wait for here, as the point is that none comes. 600 ms is well past the
    // 200 ms delay of the answer.
    QTest::qWait(600);
    // The two late answers differ: a failure is still logged after closing, while a draft that
    // nobody saw does not count as parsed.
    EXPECT_TRUE(analytics->named(QStringLiteral("voice_quote_parsed")).isEmpty());
    EXPECT_TRUE(screen->state()->items.isEmpty());
    EXPECT_EQ(screen->titleField()->text(), QString());
}

// --- The capture panel's buttons --------------------------------------------------

TEST_F(VoiceQuoteSheetTest, TheMicrophoneExplainsThatThereIsNoSpeechCapture) {
    startApp();
    openSheet();
    EXPECT_EQ(sheet->primaryButton()->label(), QStringLiteral("Dinlemeyi başlat"));
    EXPECT_EQ(sheet->secondaryButton()->label(), QStringLiteral("Manuel devam et"));
    typeTranscript(QStringLiteral("not"));
    // The explanation appears without a change of stage: the sheet stays ready and the text is
    // kept, so the user can go on typing.
    click(sheet->primaryButton());
    EXPECT_EQ(sheet->shownError(),
              QStringLiteral("Bu tarayıcı mikrofonla yazmayı desteklemiyor. Metni elle girerek "
                             "devam edebilirsiniz."));
    EXPECT_EQ(sheet->stage(), VoiceStage::ready);
    EXPECT_EQ(sheet->transcriptField()->toPlainText(), QStringLiteral("not"));
    world->screenshots(QStringLiteral("voice-quote-ready"));

    // Never reached without capture, the listening stage's way back still
    // empties the text and the message.
    sheet->cancelRecording();
    EXPECT_EQ(sheet->stage(), VoiceStage::ready);
    EXPECT_EQ(sheet->transcriptField()->toPlainText(), QString());
    EXPECT_EQ(sheet->shownError(), QString());
    // The recording time goes back to zero together with the text and the message.
    EXPECT_EQ(sheet->elapsedSeconds(), 0);
}

TEST_F(VoiceQuoteSheetTest, ManualContinueAndDismissingGiveTheEditorNothing) {
    startApp();
    openSheet();
    typeTranscript(QStringLiteral("Boya"));
    // Manual continue closes the sheet without asking for a draft; the typed text does not become
    // a line of the quote.
    click(sheet->secondaryButton());
    ASSERT_TRUE(noOverlay());
    EXPECT_TRUE(screen->state()->items.isEmpty());
    EXPECT_FALSE(screen->state()->selectedCustomerId.has_value());

    world->webService().respond(kRoute, StandInReply::json(200, kDraftReply));
    openSheet();
    // This time a full draft is ready when the sheet is dismissed. Being shown is not enough: a
    // draft reaches the editor through the add button, so lines, title, message and event all have
    // to be missing.
    parseTo(VoiceStage::preview);
    QTest::keyClick(focused(), Qt::Key_Escape);
    ASSERT_TRUE(noOverlay());
    EXPECT_TRUE(screen->state()->items.isEmpty());
    EXPECT_EQ(screen->titleField()->text(), QString());
    EXPECT_EQ(snackBarText(), QString());
    EXPECT_TRUE(analytics->named(QStringLiteral("voice_quote_added")).isEmpty());
}

// --- The preview --------------------------------------------------------------------

TEST_F(VoiceQuoteSheetTest, ThePreviewShowsTheDraftForChecking) {
    world->webService().respond(kRoute, StandInReply::json(200, kDraftReply));
    startApp();
    openSheet();
    parseTo(VoiceStage::preview);
    EXPECT_FALSE(sheet->capturePanel()->isVisible());
    EXPECT_TRUE(sheet->previewPanel()->isVisible());
    EXPECT_EQ(sheet->customerField()->text(), QStringLiteral("Mert Acar Bey"));
    EXPECT_EQ(sheet->titleField()->text(), QStringLiteral("Klima montajı"));
    EXPECT_EQ(sheet->paymentTermsField()->text(), QStringLiteral("Yarısı peşin"));
    EXPECT_EQ(sheet->notesField()->text(), QStringLiteral("Montaj dahildir"));
    // 0.69 is below the mark: a question mark that asks for a check.
    EXPECT_EQ(sheet->customerMark()->property("iconName").toString(),
              QStringLiteral("help_outline"));
    EXPECT_EQ(sheet->customerMark()->toolTip(), QStringLiteral("Kontrol gerekli"));

    QStringList warnings;
    for (QLabel* label : sheet->warningLabels()) {
        // The second warning contains tags, which have to be seen as characters, like those in an
        // error message.
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        warnings << label->text();
    }
    EXPECT_EQ(warnings, (QStringList{QStringLiteral("Birim fiyat tahmin edildi"),
                                     QStringLiteral("<b>KDV</b> oranını kontrol edin")}));

    ASSERT_EQ(sheet->itemCards().size(), 2);
    EXPECT_EQ(itemCaption(0), QStringLiteral("Kalem 1"));
    EXPECT_EQ(itemCaption(1), QStringLiteral("Kalem 2"));
    EXPECT_EQ(itemField(0, QStringLiteral("voice-item-name"))->text(),
              QStringLiteral("Klima Montajı"));
    // Quantities come in thousandths: 1500 is shown as 1.50 and 2000 as 2, so decimals appear just
    // where they are needed. Prices come in hundredths: 450000 is shown as 4500 and 12345 as
    // 123.45. The fields use a point, although the texts around them are Turkish.
    EXPECT_EQ(itemField(0, QStringLiteral("voice-item-quantity"))->text(), QStringLiteral("1.50"));
    EXPECT_EQ(itemField(0, QStringLiteral("voice-item-price"))->text(), QStringLiteral("4500"));
    EXPECT_EQ(itemField(1, QStringLiteral("voice-item-quantity"))->text(), QStringLiteral("2"));
    EXPECT_EQ(itemField(1, QStringLiteral("voice-item-unit"))->text(), QStringLiteral("saat"));
    EXPECT_EQ(itemField(1, QStringLiteral("voice-item-price"))->text(), QStringLiteral("123.45"));
    // Looks at the first price suffix found. It names the currency of the draft beside the number,
    // so the field itself holds digits alone.
    auto* suffix = sheet->findChild<QLabel*>(QStringLiteral("voice-item-price-suffix"));
    ASSERT_NE(suffix, nullptr);
    EXPECT_EQ(suffix->text(), QStringLiteral("TRY"));
    EXPECT_EQ(sheet->itemCards()[0]
                  ->findChild<QToolButton*>(QStringLiteral("voice-item-delete"))
                  ->toolTip(),
              QStringLiteral("Kalemi sil"));

    // The raw transcript waits behind its section, as plain text.
    EXPECT_FALSE(sheet->rawTranscript()->isVisible());
    // The section starts closed, so the label has to be hidden before this click and visible after
    // it.
    click(find<QWidget>(QStringLiteral("voice-raw-toggle")));
    ASSERT_TRUE(sheet->rawTranscript()->isVisible());
    EXPECT_EQ(
        sheet->rawTranscript()->text(),
        QStringLiteral("Mert Acar Bey için 1,5 klima montajı tanesi 4500, 2 saat bakım 123,45"));
    EXPECT_EQ(sheet->rawTranscript()->textFormat(), Qt::PlainText);
    // A link in the returned words must not open a browser when it is clicked.
    EXPECT_FALSE(sheet->rawTranscript()->openExternalLinks());
    world->screenshots(QStringLiteral("voice-quote-preview"));

    // At 0.7 the name counts as sure.
    VoiceQuoteDraft sure = *sheet->draft();
    sure.customerConfidence = 0.7;
    // Fills the sheet from a draft without a request. 0.69 was in doubt and exactly 0.7 is sure,
    // so the limit itself belongs to the sure side, where the mark has no tooltip.
    sheet->hydrate(sure);
    EXPECT_EQ(sheet->customerMark()->property("iconName").toString(),
              QStringLiteral("check_circle"));
    EXPECT_EQ(sheet->customerMark()->toolTip(), QString());
}

// The service's own wording (the transcript as it returned it, a warning,
// its refusal) may hold a long run without blanks: a pasted link, a list of
// product codes. It wraps inside the run, all of it shown; the sheet keeps
// its width and its fields and buttons stay where the user reaches them.
TEST_F(VoiceQuoteSheetTest, AnUnbrokenRunFromTheServiceWrapsInsideTheSheet) {
    // 600 letters without a blank give ordinary word wrapping no place to break, and the run is
    // far wider than the sheet.
    const QByteArray run(600, 'x');
    const QString longWarning = QStringLiteral("https://example.com/") + QString::fromLatin1(run);
    const QString longMessage = QStringLiteral("Hata: ") + QString::fromLatin1(run);
    // The widgets are fetched through functions because no sheet is open while the table is built.
    // They run in the loop, once the sheet for that case shows its reply.
    const struct {
        const char* what;
        QByteArray reply;
        int status;
        VoiceStage stage;
        std::function<QList<QLabel*>()> texts;
        std::function<QList<QWidget*>()> controls;
    } cases[] = {
        {"preview",
         R"({"draft":{"transcript":")" + run + R"(","warnings":[")" + longWarning.toUtf8() +
             R"("],"items":[{"name":"Boya","unitPriceMinor":100}]}})",
         200, VoiceStage::preview,
         [&] {
             // value(0) gives null when there is no warning, and the loop below reports that; an
             // index would fail inside the list instead.
             return QList<QLabel*>{sheet->rawTranscript(), sheet->warningLabels().value(0)};
         },
         [&] {
             return QList<QWidget*>{sheet->customerField(), sheet->titleField(), sheet->addButton(),
                                    sheet->restartButton()};
         }},
        {"capture", R"({"message":")" + longMessage.toUtf8() + R"("})", 422, VoiceStage::error,
         [&] { return QList<QLabel*>{find<QLabel>(QStringLiteral("voice-error"))}; },
         [&] {
             return QList<QWidget*>{sheet->transcriptField(), sheet->parseButton(),
                                    sheet->primaryButton()};
         }},
    };
    startApp();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        world->webService().respond(kRoute, StandInReply::json(c.status, c.reply));
        openSheet();
        parseTo(c.stage);
        // The transcript is hidden until its section is opened, and a hidden label would fail the
        // visibility check below.
        if (c.stage == VoiceStage::preview)
            click(find<QWidget>(QStringLiteral("voice-raw-toggle")));
        // Sizes and positions are read from here on, so the layout has to have come to rest first.
        test::settleLayout(sheet->window());

        auto* scroll = sheet->findChild<QScrollArea*>(QStringLiteral("voice-quote-scroll"));
        ASSERT_NE(scroll, nullptr);
        QWidget* viewport = scroll->viewport();
        // Checks left and right alone, in the viewport's coordinates. Lying above or below the
        // visible part is fine, as the sheet scrolls that way.
        const auto insideTheSheet = [&](QWidget* widget) {
            const QPoint left = widget->mapTo(viewport, QPoint(0, 0));
            return left.x() >= 0 && left.x() + widget->width() <= viewport->width();
        };
        // Content wider than the viewport would push the fields and buttons sideways out of reach.
        EXPECT_LE(scroll->widget()->width(), viewport->width());
        for (QLabel* label : c.texts()) {
            ASSERT_NE(label, nullptr);
            ASSERT_TRUE(label->isVisible());
            // The whole run must still be in the label's text; shortening it would also keep the
            // width, but would hide the service's words.
            EXPECT_TRUE(label->text().contains(QString::fromLatin1(run)));
            EXPECT_TRUE(insideTheSheet(label)) << label->objectName().toStdString();
            auto* wrapping = qobject_cast<WrappingLabel*>(label);
            ASSERT_NE(wrapping, nullptr) << label->objectName().toStdString();
            // The warning and the message have few places to break outside the run, and the
            // transcript has none, so more than three lines mean that the run itself was broken.
            EXPECT_GT(wrapping->shownLines().size(), 3) << label->objectName().toStdString();
            // Wrapping is of little use if the label is too low for its lines, as the last ones
            // would then be cut off.
            EXPECT_GE(label->height(), label->heightForWidth(label->width()));
        }
        for (QWidget* control : c.controls()) {
            ASSERT_TRUE(control->isVisible()) << control->objectName().toStdString();
            EXPECT_TRUE(insideTheSheet(control)) << control->objectName().toStdString();
        }
        world->screenshots(QStringLiteral("voice-quote-long-run-") + QString::fromLatin1(c.what));
        // Closing ends the case, so the next one begins with a new sheet and its capture panel.
        QTest::keyClick(focused(), Qt::Key_Escape);
        ASSERT_TRUE(noOverlay());
    }
}

// The draft is there to be checked: every quantity, unit and price shows
// whole in its field, also in a narrow window, not just the end of it.
TEST_F(VoiceQuoteSheetTest, ALinesNumbersShowWholeInANarrowWindow) {
    world->webService().respond(kRoute,
                                StandInReply::json(200, R"({"draft":{"transcript":"x","items":[
            {"name":"Klima montajı","quantityMilli":1500,"unit":"adet","unitPriceMinor":12345678},
            {"name":"Bakım","quantityMilli":2000,"unit":"saat","unitPriceMinor":12345}]}})"));
    startApp();
    // The widths go from wide to narrow. At 1280 quantity and price share a row; at 500 and 400
    // they no longer do, which leaves each of them more room.
    const struct {
        int width;
        bool oneRow;
    } widths[] = {{1280, true}, {500, false}, {400, false}};
    for (const auto& w : widths) {
        SCOPED_TRACE(w.width);
        // The window is left alone for the first case and narrowed for the others, before the
        // sheet opens, so that the sheet is laid out for the new width.
        if (w.width < 1280)
            world->narrowWindow(w.width);
        openSheet();
        parseTo(VoiceStage::preview);
        test::settleLayout(sheet->window());
        // Collects the texts that do not fit, so a failure lists all of them at once. The hardest
        // is the first line's price, 12345678 hundredths, which makes 123456.78.
        QStringList cut;
        for (int card = 0; card < 2; ++card) {
            EditorField* quantity = itemField(card, QStringLiteral("voice-item-quantity"));
            EditorField* unit = itemField(card, QStringLiteral("voice-item-unit"));
            EditorField* price = itemField(card, QStringLiteral("voice-item-price"));
            for (EditorField* field : {quantity, unit, price}) {
                if (!test::lineShowsWhole(field->lineEdit()))
                    cut << field->text();
            }
            // The same height on the card means one row. The two sides have to agree, so an
            // arrangement that never breaks fails as well as one that breaks too early.
            EXPECT_EQ(quantity->y() == price->y(), w.oneRow);
        }
        EXPECT_EQ(cut, QStringList());
        world->screenshot(QStringLiteral("voice-quote-preview-%1").arg(w.width));
        QTest::keyClick(focused(), Qt::Key_Escape);
        ASSERT_TRUE(noOverlay());
    }
}

TEST_F(VoiceQuoteSheetTest, TeklifeEkleRefusesBadLinesAndKeepsEveryEdit) {
    world->webService().respond(kRoute, StandInReply::json(200, kDraftReply));
    startApp();
    openSheet();
    parseTo(VoiceStage::preview);
    // A quantity of 0 makes the first line unfit to be added. The title is edited too, to show
    // that a refusal does not fill the fields again from the draft.
    typeInto(itemField(0, QStringLiteral("voice-item-quantity"))->lineEdit(), QStringLiteral("0"));
    typeInto(sheet->titleField()->lineEdit(), QStringLiteral("Yeni başlık"));
    click(sheet->addButton());
    // One message serves for a bad name, quantity or price, and also for a draft with no lines
    // left.
    const QString message = QStringLiteral("Kalem adı, miktar ve fiyat alanlarını kontrol edin.");
    EXPECT_EQ(sheet->shownError(), message);
    EXPECT_EQ(sheet->stage(), VoiceStage::preview);
    EXPECT_EQ(sheet->titleField()->text(), QStringLiteral("Yeni başlık"));
    EXPECT_EQ(itemField(0, QStringLiteral("voice-item-quantity"))->text(), QStringLiteral("0"));
    world->screenshots(QStringLiteral("voice-quote-preview-refused"));

    // Deleting a card renumbers the rest, which stay as they are (making
    // every card again held the window for seconds with a few hundred) and
    // edit their own lines; with none left there is nothing to add.
    QWidget* second = sheet->itemCards()[1];
    click(sheet->itemCards()[0]->findChild<QToolButton*>(QStringLiteral("voice-item-delete")));
    ASSERT_EQ(sheet->itemCards().size(), 1);
    // The same widget as before, not a new one with the same content: the remaining card was kept
    // and merely given a new number.
    EXPECT_EQ(sheet->itemCards()[0], second);
    EXPECT_EQ(itemCaption(0), QStringLiteral("Kalem 1"));
    EXPECT_EQ(itemField(0, QStringLiteral("voice-item-name"))->text(), QStringLiteral("Bakım"));
    EXPECT_EQ(sheet->items().size(), 1);
    // This card was the second and is now the first. Its edits must follow it to index 0 of the
    // items; a position remembered from before the deletion would point past the end.
    typeInto(itemField(0, QStringLiteral("voice-item-unit"))->lineEdit(), QStringLiteral("gün"));
    EXPECT_EQ(sheet->items()[0].unit, QStringLiteral("gün"));
    click(sheet->itemCards()[0]->findChild<QToolButton*>(QStringLiteral("voice-item-delete")));
    EXPECT_TRUE(sheet->itemCards().isEmpty());
    click(sheet->addButton());
    EXPECT_EQ(sheet->shownError(), message);
    EXPECT_TRUE(sheet->isVisible());

    // "Yeniden söyle": back to the text, which stays, without the message.
    click(sheet->restartButton());
    EXPECT_EQ(sheet->stage(), VoiceStage::ready);
    EXPECT_TRUE(sheet->capturePanel()->isVisible());
    EXPECT_EQ(sheet->transcriptField()->toPlainText(), QStringLiteral("Klima montajı"));
    EXPECT_EQ(sheet->shownError(), QString());
    // Going back drops the draft with its edits, so the next preview comes from a new reply.
    EXPECT_FALSE(sheet->draft().has_value());
    EXPECT_TRUE(analytics->named(QStringLiteral("voice_quote_added")).isEmpty());
}

// --- The merge into the editor --------------------------------------------------

TEST_F(VoiceQuoteSheetTest, FromTheBannerToAStoredQuoteWithTheNextNumber) {
    // Sets the counter so that the number is known beforehand: 42 has to appear in the quote as
    // 00042, and the counter has to stand at 43 once the quote is stored.
    world->privileged().merge(QStringLiteral("organizations/") + organizationId,
                              {{QStringLiteral("nextQuoteNumber"), 42}});
    // The draft gives this customer's second name with “Bey” added. The match therefore has to
    // leave out the form of address and look beyond the first name.
    const Customer acar = addCustomer(QStringLiteral("Acar Yapı"), QStringLiteral("Mert Acar"));
    addCustomer(QStringLiteral("Deniz Tesisat"));
    // Written in small letters, unlike the draft's line, so the match must not depend on case. The
    // price differs as well, 4000 against 4500, to show that the spoken price wins over the
    // catalogue's.
    addProduct(QStringLiteral("klima montajı"), 400000, 2000,
               QStringLiteral("Duvar tipi, 12000 BTU"));
    world->webService().respond(kRoute, StandInReply::json(200, kDraftReply));
    startApp();
    // Two customers and one product have to be loaded before the merge, which looks up names among
    // them.
    waitForLists(2, 1);
    // The route's editor, with the program's own links.
    auto pushed = router()->push(QStringLiteral("/quotes/new"));
    ASSERT_TRUE(test::waitUntil([&] { return editor() && editor()->state(); }));
    screen = editor();
    // An existing line stays first.
    screen->state()->appendItem(QuoteItem{QuoteItem::newId(), QStringLiteral("Keşif"), QString(),
                                          1000, QStringLiteral("adet"), 50000, DiscountType::none,
                                          0, 2000});
    // The line was put into the state directly, so the screen has to be told to show it.
    screen->refresh();
    // The steps of openSheet() are done by hand here, because that helper sets the fixture's own
    // link and this test is about the links of the program.
    ASSERT_TRUE(screen->voiceButton()->isVisible());
    click(screen->voiceButton());
    ASSERT_NE(waitForOverlay(QStringLiteral("voice-quote-overlay")), nullptr);
    sheet = find<VoiceQuoteSheet>(QStringLiteral("voice-quote-sheet"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->currency(), QStringLiteral("TRY"));
    parseTo(VoiceStage::preview,
            QStringLiteral("Mert Acar Bey için 1,5 klima montajı tanesi 4500, 2 saat bakım"));
    click(sheet->addButton());
    ASSERT_TRUE(noOverlay());
    // The two lines that came from the draft; the one already in the editor is not counted.
    EXPECT_EQ(itemCount(QStringLiteral("voice_quote_added")), 2);

    // The editor shows what was merged.
    EXPECT_EQ(screen->titleField()->text(), QStringLiteral("Klima montajı"));
    EXPECT_EQ(screen->customerSelector()->titleText(), QStringLiteral("Acar Yapı"));
    EXPECT_EQ(screen->paymentTermsField()->text(), QStringLiteral("Yarısı peşin"));
    EXPECT_EQ(screen->notesField()->text(), QStringLiteral("Montaj dahildir"));
    // 1000 basis points are 10 %. The chip for that rate has to be selected as well, and it alone.
    EXPECT_EQ(screen->taxField()->text(), QStringLiteral("10"));
    QStringList chips;
    for (ChoiceChip* chip : screen->taxChips())
        if (chip->isSelected())
            chips << chip->text();
    EXPECT_EQ(chips, QStringList{QStringLiteral("%10")});
    chips.clear();
    for (ChoiceChip* chip : screen->validityChips())
        if (chip->isSelected())
            chips << chip->objectName();
    EXPECT_EQ(chips, QStringList{QStringLiteral("validity-30")});
    const QList<QuoteItemTile*> tiles = screen->itemList()->tiles();
    ASSERT_EQ(tiles.size(), 3);
    EXPECT_EQ(tiles[0]->nameText(), QStringLiteral("Keşif"));
    EXPECT_EQ(tiles[1]->nameText(), QStringLiteral("Klima Montajı"));
    EXPECT_EQ(tiles[2]->nameText(), QStringLiteral("Bakım"));
    // The customer was found, so there is nothing to ask the user about.
    EXPECT_EQ(snackBarText(), QString());
    world->screenshot(QStringLiteral("voice-quote-merged-editor"));

    click(screen->appBarSaveButton());
    // The pushed route is done when the editor closes after saving, so the stored quotes are read
    // after this.
    ASSERT_TRUE(test::waitUntil([&] { return pushed.isDone(); }));
    const QList<Quote> stored = storedQuotes();
    ASSERT_EQ(stored.size(), 1);
    const Quote& quote = stored.first();
    EXPECT_EQ(quote.number, QStringLiteral("QT-%1-00042").arg(kYear));
    EXPECT_EQ(quote.customerId, acar.id);
    EXPECT_EQ(quote.customerName, QStringLiteral("Acar Yapı"));
    EXPECT_EQ(quote.title, QStringLiteral("Klima montajı"));
    EXPECT_EQ(quote.paymentTerms, QStringLiteral("Yarısı peşin"));
    // The draft's 30 days lead to this date, and the quote stays valid up to the last millisecond
    // of that day.
    EXPECT_EQ(quote.validUntil,
              QDateTime(QDate(2025, 7, 2), QTime(23, 59, 59, 999), now.timeZone()));
    ASSERT_EQ(quote.items.size(), 3);
    const QuoteItem& klima = quote.items[1];
    EXPECT_EQ(klima.description, QStringLiteral("Duvar tipi, 12000 BTU"));  // from the catalogue
    EXPECT_EQ(klima.quantityMilli, 1500);
    EXPECT_EQ(klima.unitPriceMinor, 450000);
    EXPECT_EQ(klima.taxBasisPoints, 2000);  // the line keeps its own rate
    // The fixed discount of 680000 is spread over the draft's lines from the first on. This line's
    // gross is 1.5 × 450000 = 675000, which it gives up completely; the remaining 5000 go to the
    // next line, whose gross is 2 × 12345 = 24690. The line that was there before gets none of it.
    EXPECT_EQ(klima.discountType, DiscountType::fixed);
    EXPECT_EQ(klima.discountValue, 675000);  // all of its gross
    const QuoteItem& bakim = quote.items[2];
    EXPECT_EQ(bakim.description, QStringLiteral("yıllık"));
    EXPECT_EQ(bakim.unit, QStringLiteral("saat"));
    EXPECT_EQ(bakim.discountType, DiscountType::fixed);
    EXPECT_EQ(bakim.discountValue, 5000);  // the rest of 680000
    // 675000 and 5000 add up to the draft's discount, so nothing was lost or rounded away in
    // spreading it.
    EXPECT_EQ(quote.totals.discountMinor, 680000);
    EXPECT_EQ(quote.totals, QuoteCalculator::calculate(quote.items));
    EXPECT_EQ(world->privileged()
                  .read(QStringLiteral("organizations/") + organizationId)
                  .value(QStringLiteral("nextQuoteNumber"))
                  .toInteger(),
              43);
}

TEST_F(VoiceQuoteSheetTest, AnUnmatchedNameOffersTheCustomerPickerWhileTheEditorIsOpen) {
    // The three customers serve two drafts: the first name matches none of them, while “Deniz Bey”
    // fits both the second name of one and the first name of another.
    const Customer acar = addCustomer(QStringLiteral("Acar Yapı"), QStringLiteral("Mert Acar"));
    addCustomer(QStringLiteral("Deniz Tesisat"), QStringLiteral("Deniz"));
    addCustomer(QStringLiteral("Deniz"));
    world->webService().respond(kRoute, {StandInReply::json(200, draftFor("Yeni Firma Hanım")),
                                         StandInReply::json(200, draftFor("Deniz Bey"))});
    startApp();
    waitForLists(3, 0);
    openSheet();
    parseTo(VoiceStage::preview);
    click(sheet->addButton());
    ASSERT_TRUE(noOverlay());
    const QString notFound = QStringLiteral(
        "“Yeni Firma Hanım” kayıtlı müşterilerde bulunamadı. Müşteriyi seçin veya "
        "yeni müşteri ekleyin.");
    ASSERT_TRUE(test::waitUntil([&] { return snackBarText() == notFound; }));
    SnackBar* bar = SnackBarMessenger::of(app())->current();
    // A timed message could vanish before the user has chosen a customer.
    EXPECT_FALSE(bar->isTimed());  // it stays until used or closed
    EXPECT_FALSE(screen->state()->selectedCustomerId.has_value());
    world->screenshots(QStringLiteral("voice-quote-customer-not-found"));

    // A second draft naming two customers: its message takes the place of
    // the first.
    openSheet();
    parseTo(VoiceStage::preview);
    click(sheet->addButton());
    ASSERT_TRUE(noOverlay());
    ASSERT_TRUE(test::waitUntil([&] {
        return snackBarText() ==
               QStringLiteral("Birden fazla müşteri eşleşti. Doğru müşteriyi seçin.");
    }));
    // Nothing is waiting behind the new message: the first was replaced. Had it been queued, an
    // outdated question would come up after this one.
    EXPECT_EQ(SnackBarMessenger::of(app())->waiting(), 0);
    ASSERT_EQ(screen->state()->items.size(), 2);  // each merge appends

    click(find<QPushButton>(QStringLiteral("snack-bar-action")));
    AppOverlay* picker = waitForOverlay(QStringLiteral("customer-picker-overlay"));
    ASSERT_NE(picker, nullptr);
    AppCard* card = nullptr;
    // The cards share one object name, so the right one is told apart by its accessible name, the
    // customer's.
    for (AppCard* c : picker->findChildren<AppCard*>(QStringLiteral("customer-picker-card")))
        if (c->accessibleName() == acar.name)
            card = c;
    ASSERT_NE(card, nullptr);
    click(card);
    ASSERT_TRUE(noOverlay());
    EXPECT_EQ(screen->state()->selectedCustomerId, acar.id);
    EXPECT_EQ(screen->customerSelector()->titleText(), QStringLiteral("Acar Yapı"));
}

TEST_F(VoiceQuoteSheetTest, TheChooseCustomerActionDoesNothingOnceTheEditorHasClosed) {
    addCustomer(QStringLiteral("Acar Yapı"));
    // No customer has this name, so the merge leaves a message whose button refers back to the
    // editor.
    world->webService().respond(kRoute, StandInReply::json(200, draftFor("Bilinmeyen")));
    startApp();
    waitForLists(1, 0);
    openSheet();
    parseTo(VoiceStage::preview);
    click(sheet->addButton());
    ASSERT_TRUE(noOverlay());
    ASSERT_TRUE(test::waitUntil([&] { return !snackBarText().isEmpty(); }));

    click(find<QToolButton>(QStringLiteral("quote-editor-back")));
    ASSERT_TRUE(test::waitUntil([&] { return editorClosed(); }));
    // Leaving by the back button hands over no result, even though a line had been merged.
    EXPECT_FALSE(closedWith().has_value());
    // The action outlives the editor, which is gone once the navigator let
    // it go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The editor must really be destroyed, not just out of sight, for the click below to test an
    // action whose editor no longer exists.
    ASSERT_TRUE(test::waitUntil([&] { return editor() == nullptr; }));
    // The message belongs to the app rather than to the editor, so it and its button are still
    // there.
    auto* action = find<QPushButton>(QStringLiteral("snack-bar-action"));
    ASSERT_NE(action, nullptr);
    click(action);
    // Gives a picker the time to open, if the action were to open one. The message itself has to
    // be gone after its button was used.
    QTest::qWait(50);
    EXPECT_EQ(AppOverlay::topmost(), nullptr);
    EXPECT_EQ(snackBarText(), QString());
}

}  // namespace
