/*
 * Checks the text and style rules behind the PDF documents by calling them directly, without
 * generating a document. Free text is first cleaned by the sanitizers, then cut into chunks or
 * shortened to a summary; template ids, locale tags, dates and amounts decide the look and wording
 * around it. Most tests run a table of inputs with their expected results, and the streamed input
 * names the case that failed. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "app/core/domain/customer.h"
#include "app/core/domain/organization.h"
#include "app/core/domain/quote.h"
#include "app/core/domain/service_form.h"
#include "app/core/pdf/pdf_formats.h"
#include "app/core/pdf/pdf_quote_service.h"
#include "app/core/pdf/pdf_service_form_service.h"
#include "app/core/pdf/pdf_text_sanitizer.h"

using namespace dorvane::app;

namespace {
// Builds a string from UTF-16 code units, so that combining marks and invisible characters can be
// read in the source. A character beyond U+FFFF would have to be given as its two surrogates.
QString u(std::initializer_list<char16_t> units) {
    QString s;
    for (char16_t c : units)
        s += QChar(c);
    return s;
}
}  // namespace

TEST(SanitizePdfText, FoldsTheListedPairsAndDropsInvisibleCharacters) {
    struct Case {
        QString input;
        QString expected;
    };
    // Folding is a fixed list of pairs, not Unicode normalization, which would turn S with comma
    // below into U+0218 and would also join x with U+0308 and e with U+0303. Replacing the list by
    // a library normalization would therefore break several of these rows. Folding also comes
    // before the invisible characters are dropped, so a mark that only becomes a neighbour
    // afterwards stays separate.
    const Case cases[] = {
        {u({'S', 0x0326}), u({0x015E})},  // comma below gives the cedilla letter
        {u({'S', 0x0327}), u({0x015E})},
        {u({'s', 0x0326, 'u'}), u({0x015F, 'u'})},
        {u({'I', 0x0307}), u({0x0130})},                  // dotted capital I
        {u({'i', 0x0307}), u({'i', 0x0307})},             // not a listed pair
        {u({'A', 0x0300, 0x0301}), u({0x00C0, 0x0301})},  // only the mark next to the base
        {u({'G', 0x0306, 'g', 0x0306}), QStringLiteral("Ğğ")},
        {u({'Y', 0x0308, 'y', 0x0301, 'y', 0x0308}), QStringLiteral("Ÿýÿ")},
        {u({'c', 0x0327, 'o', 0x0308, 'u', 0x0308, 'n', 0x0303}), QStringLiteral("çöüñ")},
        {u({'x', 0x0308}), u({'x', 0x0308})},  // a base that is not listed
        {u({'e', 0x0303}), u({'e', 0x0303})},  // a mark not listed for the base
        {QStringLiteral("iki") + u({0x200B}) + QStringLiteral("kelime"),
         QStringLiteral("ikikelime")},
        {u({0x200C, 'a', 0x200D, 'b', 0x2060, 'c', 0xFEFF}), QStringLiteral("abc")},
        {u({'A', 0x200B, 0x0300}), u({'A', 0x0300})},  // joined only after folding
        {QStringLiteral("Çağrı Öztürk İŞ ışık ₺ 中"), QStringLiteral("Çağrı Öztürk İŞ ışık ₺ 中")},
        {QString(), QString()},
    };
    // QString compares code units, so a letter left as base plus mark does not pass for the single
    // composed letter.
    for (const Case& c : cases)
        EXPECT_EQ(sanitizePdfText(c.input), c.expected) << c.input.toStdString();
}

TEST(SanitizePdfText, SanitisedCopiesChangeOnlyTheirListedTexts) {
    // Three code units that clean up to one: the cedilla joins the S and the zero-width space
    // goes. A field that was skipped is thus clearly different from one that was cleaned.
    const QString raw = u({'S', 0x0327, 0x200B});
    const QString clean = u({0x015E});
    Quote quote;
    quote.number = quote.customerName = quote.title = quote.notes = quote.paymentTerms = raw;
    quote.currency = raw;  // not a printed free text: kept
    QuoteItem item;
    // The id gets the raw text as well, to show that it comes through unchanged while the printed
    // fields beside it are cleaned.
    item.name = item.description = item.unit = item.id = raw;
    quote.items = {item};
    const Quote q = sanitizeQuote(quote);
    for (const QString& field : {q.number, q.customerName, q.title, q.notes, q.paymentTerms,
                                 q.items[0].name, q.items[0].description, q.items[0].unit})
        EXPECT_EQ(field, clean);
    // Codes and ids are not free text; they must stay equal to the value they had before.
    EXPECT_EQ(q.currency, raw);
    EXPECT_EQ(q.items[0].id, raw);

    Organization organization;
    organization.name = organization.quotePrefix = organization.defaultNotes = raw;
    // An address must keep its exact characters, so the logo's is expected back untouched.
    organization.logoUrl = raw;
    const Organization o = sanitizeOrganization(organization);
    EXPECT_EQ(o.name, clean);
    EXPECT_EQ(o.quotePrefix, clean);
    EXPECT_EQ(o.defaultNotes, clean);
    EXPECT_EQ(o.logoUrl, raw);

    Customer customer;
    // countryCode is the counterpart of the currency above: a code, kept as it is while the name,
    // email and notes are cleaned.
    customer.name = customer.email = customer.notes = customer.countryCode = raw;
    const Customer c = sanitizeCustomer(customer);
    EXPECT_EQ(c.name, clean);
    EXPECT_EQ(c.email, clean);
    EXPECT_EQ(c.notes, clean);
    EXPECT_EQ(c.countryCode, raw);

    ServiceForm form;
    form.technicianName = form.equipment = form.customerApprovalName = form.workPerformed = raw;
    // The local item is still raw, because sanitizeQuote returned a cleaned copy and left its
    // input alone. The items of a form are cleaned like those of a quote.
    form.items = {item};
    const ServiceForm f = sanitizeServiceForm(form);
    for (const QString& field : {f.technicianName, f.equipment, f.customerApprovalName,
                                 f.workPerformed, f.items[0].name, f.items[0].unit})
        EXPECT_EQ(field, clean);
}

TEST(PdfTextChunks, CutsAtTheLastSpaceBeforeNineHundredCharacters) {
    const QString word2000(2000, QLatin1Char('x'));
    auto sizes = [](const QStringList& chunks) {
        QList<qsizetype> s;
        for (const QString& c : chunks)
            s << c.size();
        return s;
    };
    // Without any space the cut falls at the limit itself: 900, 900 and the remaining 200.
    EXPECT_EQ(sizes(PdfQuoteService::textChunks(word2000)), (QList<qsizetype>{900, 900, 200}));
    // Exactly 900 characters still fit in one chunk; the limit is inclusive.
    EXPECT_EQ(PdfQuoteService::textChunks(QString(900, QLatin1Char('y'))).size(), 1);
    // Blank text gives an empty list, not a list with one empty chunk, so a caller looping over
    // the chunks gets nothing to print.
    EXPECT_TRUE(PdfQuoteService::textChunks(QStringLiteral("   ")).isEmpty());
    EXPECT_TRUE(PdfQuoteService::textChunks(QString()).isEmpty());
    // The ends are trimmed, line breaks included.
    EXPECT_EQ(PdfQuoteService::textChunks(QStringLiteral("  kısa not \n")),
              QStringList{QStringLiteral("kısa not")});

    // A space at 849: the first chunk ends before it, the second starts after it.
    const QString spaced =
        QString(849, QLatin1Char('a')) + QStringLiteral("   ") + QString(300, QLatin1Char('b'));
    // The three spaces stand at indexes 849 to 851 and neither chunk keeps one. A cut at the limit
    // would have given 900 characters, with 48 of the b's in the first chunk.
    EXPECT_EQ(PdfQuoteService::textChunks(spaced),
              (QStringList{QString(849, QLatin1Char('a')), QString(300, QLatin1Char('b'))}));
    // A space only as the very first character of the window: cut at 900.
    const QString leading = QString(1000, QLatin1Char('c'));
    EXPECT_EQ(sizes(PdfQuoteService::textChunks(leading)), (QList<qsizetype>{900, 100}));

    // Nothing is lost: the chunks put back together give the words again.
    QStringList words;
    // About 4800 characters, so the text is cut several times and at different places within the
    // words' rhythm.
    for (int i = 0; i < 700; ++i)
        words << QStringLiteral("söz%1").arg(i);
    const QStringList chunks = PdfQuoteService::textChunks(words.join(QLatin1Char(' ')));
    for (const QString& chunk : chunks)
        EXPECT_LE(chunk.size(), 900);
    // Each cut drops exactly the one space it falls on, so joining with one space restores the
    // text. A cut inside a word would yield two entries where the list has one.
    EXPECT_EQ(chunks.join(QLatin1Char(' ')).split(QLatin1Char(' ')), words);

    // A character outside the basic plane is never cut in half.
    const QString emoji =
        QString(899, QLatin1Char('z')) + QStringLiteral("😀") + QStringLiteral("z");
    // The emoji takes two code units, at indexes 899 and 900, so a cut at 900 would separate them.
    // The cut moves back to 899 and the whole emoji opens the second chunk.
    const QStringList cut = PdfQuoteService::textChunks(emoji);
    // An ASSERT because the next line reads the second chunk, which must exist.
    ASSERT_EQ(cut.size(), 2);
    EXPECT_EQ(cut[1], QStringLiteral("😀z"));
}

TEST(PdfSummary, ShortensPastTheMaximumAtWhiteSpace) {
    struct Case {
        QString text;
        int maximum;
        QString expected;
    };
    const QString x360(360, QLatin1Char('x'));
    // The maximum counts the text before the dots, so 361 characters shorten to 360 plus three. In
    // "bir iki üç dört" the last space within the first 9 or 8 characters is at index 7, which
    // gives "bir iki" both times. With " abcdefgh" and 5 the window is " abcd"; its only space is
    // at index 0 and would leave nothing, so the cut stays at 5 and the leading space is trimmed.
    const Case cases[] = {
        {x360, 360, x360},
        {QString(361, QLatin1Char('x')), 360, x360 + QStringLiteral("...")},
        {QStringLiteral("bir iki üç dört"), 9, QStringLiteral("bir iki...")},
        {QStringLiteral("bir iki üç dört"), 8, QStringLiteral("bir iki...")},
        {QStringLiteral(" abcdefgh"), 5,
         QStringLiteral("abcd...")},  // space only at the start: cut at the limit
        {QStringLiteral("kısa"), 500, QStringLiteral("kısa")},
        {QStringLiteral("  boşluk  "), 500, QStringLiteral("  boşluk  ")},  // unchanged when short
    };
    for (const Case& c : cases)
        EXPECT_EQ(PdfQuoteService::summary(c.text, c.maximum), c.expected) << c.text.toStdString();

    // Unlike the quote's summary, which returns short text with its outer spaces, this one trims
    // before it measures: 365 characters go in, and the 360 left fit without dots. Its limit is
    // built in rather than passed.
    EXPECT_EQ(PdfServiceFormService::summary(QStringLiteral("   ") + x360 + QStringLiteral("  ")),
              x360);
    const QString words400 =
        QString(355, QLatin1Char('w')) + QStringLiteral(" tail ") + QString(40, QLatin1Char('t'));
    // The space after "tail" is the 361st character: the cut is at the one before "tail".
    EXPECT_EQ(PdfServiceFormService::summary(words400),
              QString(355, QLatin1Char('w')) + QStringLiteral("..."));
}

TEST(PdfQuoteTemplate, StoredIdsReadBackWithTheirFallbacks) {
    struct Case {
        QString id;
        PdfQuoteTemplate expected;
    };
    // Ids match exactly: a capital letter or a leading space is enough to miss. "modern" is the
    // one id that leads to a template of another name; everything unknown, the empty id included,
    // becomes signature.
    const Case cases[] = {
        {QStringLiteral("plumber"), PdfQuoteTemplate::plumber},
        {QStringLiteral("painter"), PdfQuoteTemplate::painter},
        {QStringLiteral("electrician"), PdfQuoteTemplate::electrician},
        {QStringLiteral("executive"), PdfQuoteTemplate::executive},
        {QStringLiteral("emerald"), PdfQuoteTemplate::emerald},
        {QStringLiteral("midnight"), PdfQuoteTemplate::midnight},
        {QStringLiteral("blueprint"), PdfQuoteTemplate::blueprint},
        {QStringLiteral("atelier"), PdfQuoteTemplate::atelier},
        {QStringLiteral("signature"), PdfQuoteTemplate::signature},
        {QStringLiteral("modern"), PdfQuoteTemplate::emerald},
        {QStringLiteral("Plumber"), PdfQuoteTemplate::signature},
        {QString(), PdfQuoteTemplate::signature},
        {QStringLiteral(" atelier"), PdfQuoteTemplate::signature},
        {QStringLiteral("classic"), PdfQuoteTemplate::signature},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PdfQuoteTemplate::fromId(c.id), c.expected) << c.id.toStdString();

    QStringList ids;
    // Each template must survive the way through its id and back, so an id that fromId does not
    // know is noticed here.
    for (PdfQuoteTemplate t : PdfQuoteTemplate::values()) {
        ids << t.id();
        EXPECT_EQ(PdfQuoteTemplate::fromId(t.id()), t);
    }
    // Fixes both the ids and the order of values(). A template added, renamed or moved has to be
    // changed here too.
    EXPECT_EQ(ids, (QStringList{"signature", "plumber", "painter", "electrician", "executive",
                                "emerald", "midnight", "blueprint", "atelier"}));
}

TEST(PdfLabels, LanguageFollowsTheLocaleTag) {
    struct Case {
        QString tag;
        const PdfLabels* labels;
        bool turkishTexts;
    };
    // Only the language part counts, in either case and with either separator. A language without
    // labels, such as fr, and an empty tag both get English.
    const Case cases[] = {
        {QStringLiteral("tr_TR"), &PdfLabels::turkish, true},
        {QStringLiteral("TR"), &PdfLabels::turkish, true},
        {QStringLiteral("tr-TR"), &PdfLabels::turkish, true},
        {QStringLiteral("de_DE"), &PdfLabels::german, false},
        {QStringLiteral("DE"), &PdfLabels::german, false},
        {QStringLiteral("en_US"), &PdfLabels::english, false},
        {QStringLiteral("fr"), &PdfLabels::english, false},
        {QString(), &PdfLabels::english, false},
    };
    for (const Case& c : cases) {
        // Compares addresses: labels() must return a reference to one of the shared label sets,
        // not to a copy with equal texts.
        EXPECT_EQ(&PdfQuoteService::labels(c.tag), c.labels) << c.tag.toStdString();
        const TemplateStyle style = PdfQuoteService::styleFor(PdfQuoteTemplate::signature, c.tag);
        // The styles know only Turkish and English, so a German document combines German labels
        // with an English ribbon title.
        EXPECT_EQ(style.ribbonTitle, c.turkishTexts ? QStringLiteral("KURUMSAL TEKLİF")
                                                    : QStringLiteral("BUSINESS PROPOSAL"))
            << c.tag.toStdString();
    }
    // The address check above says nothing about the contents of a set, so a few texts are
    // compared directly.
    EXPECT_EQ(PdfLabels::turkish.documentTitle, QStringLiteral("TEKLİF"));
    EXPECT_EQ(PdfLabels::german.documentTitle, QStringLiteral("ANGEBOT"));
    EXPECT_EQ(PdfLabels::english.authorizedSignature,
              QStringLiteral("Authorized stamp / signature"));
    EXPECT_EQ(PdfLabels::german.itemDetails, QStringLiteral("Positionsdetails"));
}

TEST(PdfTemplateStyle, EveryDesignHasItsLayoutChipsAndTexts) {
    // Nine templates in three languages, 27 styles, each of which must be complete.
    for (PdfQuoteTemplate t : PdfQuoteTemplate::values()) {
        for (const QString& tag :
             {QStringLiteral("tr"), QStringLiteral("en"), QStringLiteral("de")}) {
            const TemplateStyle style = PdfQuoteService::styleFor(t, tag);
            EXPECT_EQ(style.stepChips.size(), 3) << t.id().toStdString();
            // The header mode can be asked of the template and of its style; the two answers must
            // agree.
            EXPECT_EQ(style.headerMode, t.headerMode()) << t.id().toStdString();
            EXPECT_FALSE(style.ribbonTitle.isEmpty());
            EXPECT_TRUE(style.primary.isValid());
        }
    }
    const TemplateStyle plumberEn =
        PdfQuoteService::styleFor(PdfQuoteTemplate::plumber, QStringLiteral("en"));
    const TemplateStyle plumberTr =
        PdfQuoteService::styleFor(PdfQuoteTemplate::plumber, QStringLiteral("tr_TR"));
    const TemplateStyle plumberDe =
        PdfQuoteService::styleFor(PdfQuoteTemplate::plumber, QStringLiteral("de_DE"));
    // The footer tag is not translated and reads the same in the English style, while the column
    // label below does follow the language, with German again taking the English text.
    EXPECT_EQ(plumberEn.footerTag, QStringLiteral("Tesisat"));
    EXPECT_EQ(plumberEn.itemColumnLabel, QStringLiteral("Plumbing item"));
    EXPECT_EQ(plumberTr.itemColumnLabel, QStringLiteral("Tesisat kalemi"));
    EXPECT_EQ(plumberDe.itemColumnLabel, QStringLiteral("Plumbing item"));
    // Signature has no column label of its own: the value is unset, which differs from an empty
    // text.
    EXPECT_FALSE(PdfQuoteService::styleFor(PdfQuoteTemplate::signature, QStringLiteral("tr"))
                     .itemColumnLabel);

    const TemplateStyle executive =
        PdfQuoteService::styleFor(PdfQuoteTemplate::executive, QStringLiteral("tr"));
    EXPECT_EQ(executive.headerMode, HeaderMode::split);
    // The ribbon title keeps its English name under a Turkish tag; only the step chips are
    // translated.
    EXPECT_EQ(executive.ribbonTitle, QStringLiteral("EXECUTIVE GOLD"));
    EXPECT_EQ(executive.footerTag, QStringLiteral("Executive Gold"));
    EXPECT_EQ(executive.stepChips, (QStringList{"KAPSAM", "YATIRIM", "SONUÇ"}));
    // Compared with each other instead of with a fixed colour: the alternate rows must match the
    // page behind them, whatever that colour is.
    EXPECT_EQ(executive.zebraRow, executive.pageBackground);
    EXPECT_EQ(executive.ink, QColor(0x132238));
    EXPECT_EQ(
        PdfQuoteService::styleFor(PdfQuoteTemplate::emerald, QStringLiteral("en")).ribbonTitle,
        QStringLiteral("EMERALD BOARD"));
}

TEST(PdfDate, AbbreviatedYearMonthDayOfTheLocale) {
    // The tags again mix underscore and hyphen. The order of the parts comes from the locale, and
    // so does the abbreviation: German keeps März in full and puts a dot after the day.
    const QDateTime date(QDate(2025, 3, 12), QTime(12, 0));
    EXPECT_EQ(pdfDate(date, QStringLiteral("en_US")), QStringLiteral("Mar 12, 2025"));
    EXPECT_EQ(pdfDate(date, QStringLiteral("tr_TR")), QStringLiteral("12 Mar 2025"));
    EXPECT_EQ(pdfDate(date, QStringLiteral("de-DE")), QStringLiteral("12. März 2025"));
    // The amount is in hundredths: 123456 becomes 1.234,56, with the Turkish separators and the
    // lira sign in front.
    EXPECT_EQ(pdfAmount(123456, QStringLiteral("TRY"), QStringLiteral("tr_TR")),
              QStringLiteral("₺1.234,56"));
}
