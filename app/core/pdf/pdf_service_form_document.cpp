// PdfServiceFormService::generate: the service-form document.

#include <qcorofuture.h>
#include <QPainter>
#include <QtConcurrent/QtConcurrentRun>

#include "app/core/domain/customer.h"
#include "app/core/domain/organization.h"
#include "app/core/domain/service_form.h"
#include "app/core/pdf/pdf_brand_images.h"
#include "app/core/pdf/pdf_formats.h"
#include "app/core/pdf/pdf_quote_service.h"
#include "app/core/pdf/pdf_service_form_service.h"
#include "app/core/pdf/pdf_text_fit.h"
#include "app/core/pdf/pdf_text_sanitizer.h"
#include "platform/pdf/pdf_widgets.h"

namespace dorvane::app {

namespace {

using namespace platform::pdf;

// QColor ignores the missing alpha byte of these numbers, so the colours are opaque.
const QColor kPage(0xF8FBFA);
const QColor kDarkGreen(0x064E3B);
const QColor kGreen(0x0F766E);
const QColor kLightGreen(0xDDF4E9);
const QColor kLines(0xD9E4DF);
const QColor kReceivedOutline(0x9CCFB9);
const QColor kApprovalOutline(0xB9CBC3);
const QColor kGrey(0x757575);
const QColor kPaleGreen = QColor::fromRgbF(0.82f, 0.94f, 0.89f);
const QColor kWhite(0xFFFFFF);

// Used as the padding in section and again in pageSizedChunks to work out the width left for the
// text. Both must use the same value, or the lines counted there would differ from the lines
// drawn.
constexpr double kSectionInset = 13;
// The height is fixed, so the two approval boxes stay equal whatever names they hold; approvalBox
// limits the name to the room that is left.
constexpr double kApprovalHeight = 112;
constexpr double kApprovalInset = 12;
// The space between the two approval boxes. content places it and approvalBox subtracts it when it
// works out its own width, so the two have to share this constant.
constexpr double kApprovalGap = 14;

// The members are filled by position in texts(), so a new one must go to the same place here and
// in both lists. Two strings in the wrong order still compile and print under the wrong heading.
struct Texts {
    QString headerTitle, footer, customerCard, formCard, date, technician, equipment, faultLabel,
        workTitle, workLabel, materials, description, quantity, unit, amount, itemLabel, itemsTotal,
        received, notesTitle, notesLabel, customerBox, customerLine, companyBox, companyLine;
};

// Both sets are built on the first call and then kept, and the language picks one of them. There
// is no German set, so a German tag gets the English form.
const Texts& texts(bool turkish) {
    static const Texts tr{QStringLiteral("SERVİS FORMU"),
                          QStringLiteral("Dorvane ile güvenli şekilde oluşturuldu."),
                          QStringLiteral("MÜŞTERİ"),
                          QStringLiteral("FORM BİLGİLERİ"),
                          QStringLiteral("Tarih"),
                          QStringLiteral("İşlemi yapan"),
                          QStringLiteral("Cihaz / Konum"),
                          QStringLiteral("HİZMET AÇIKLAMASI"),
                          QStringLiteral("Yapılan İşler"),
                          QStringLiteral("SERVİS SONUCU"),
                          QStringLiteral("KULLANILAN MALZEME VE HİZMETLER"),
                          QStringLiteral("Açıklama"),
                          QStringLiteral("Miktar"),
                          QStringLiteral("Birim"),
                          QStringLiteral("Tutar"),
                          QStringLiteral("KALEM AÇIKLAMASI"),
                          QStringLiteral("Kalemler Toplamı"),
                          QStringLiteral("ALINAN TOPLAM TUTAR"),
                          QStringLiteral("Notlar"),
                          QStringLiteral("EK BİLGİ"),
                          QStringLiteral("Müşteri Onayı"),
                          QStringLiteral("Ad Soyad / İmza"),
                          QStringLiteral("Firma Yetkilisi"),
                          QStringLiteral("Kaşe / İmza")};
    static const Texts en{QStringLiteral("SERVICE FORM"),
                          QStringLiteral("Securely created with Dorvane."),
                          QStringLiteral("CUSTOMER"),
                          QStringLiteral("FORM DETAILS"),
                          QStringLiteral("Date"),
                          QStringLiteral("Performed by"),
                          QStringLiteral("Equipment / Location"),
                          QStringLiteral("SERVICE DESCRIPTION"),
                          QStringLiteral("Work Performed"),
                          QStringLiteral("SERVICE RESULT"),
                          QStringLiteral("MATERIALS & SERVICES"),
                          QStringLiteral("Description"),
                          QStringLiteral("Qty"),
                          QStringLiteral("Unit"),
                          QStringLiteral("Amount"),
                          QStringLiteral("ITEM DETAILS"),
                          QStringLiteral("Items Total"),
                          QStringLiteral("TOTAL AMOUNT RECEIVED"),
                          QStringLiteral("Notes"),
                          QStringLiteral("ADDITIONAL INFO"),
                          QStringLiteral("Customer Approval"),
                          QStringLiteral("Name / Signature"),
                          QStringLiteral("Company Representative"),
                          QStringLiteral("Stamp / Signature")};
    return turkish ? tr : en;
}

// Everything the page builders read, already sanitised. The lambdas in generate hold copies of it,
// so the header, the footer and the worker thread do not depend on generate's local variable.
struct FormDocument {
    Customer customer;
    ServiceForm form;
    Organization organization;
    QString localeTag;
    Texts t;
    PdfBrandImages images;
    QString serviceDate;

    // Binds the form's currency and the locale, so the amounts in the table, the total and the
    // received sum are formatted alike.
    QString amount(qint64 minor) const { return pdfAmount(minor, form.currency, localeTag); }
};

TextStyle plain(double size, const QColor& color = Qt::black, bool bold = false) {
    return TextStyle{.size = size, .bold = bold, .color = color};
}

// The order of the two fills matters: the sheet is painted first and the green strip over it. The
// strip is 12 wide and starts at the sheet's left edge, within the left margin of 34 set in
// generate, so it does not run under the text.
WidgetPtr pageBackground() {
    return painted([](QPainter& painter, const QRectF& sheet) {
        painter.fillRect(sheet, kPage);
        painter.fillRect(QRectF(sheet.left(), sheet.top(), 12, sheet.height()), kGreen);
    });
}

// Lines up the logo, the company and the form title. A missing logo takes its gap of 12 with it,
// so the company name then starts at the left padding.
WidgetPtr header(const FormDocument& d) {
    std::vector<WidgetPtr> company{text(d.organization.name, plain(16, kWhite, true))};
    if (!d.organization.phone.isEmpty())
        company.push_back(text(d.organization.phone, plain(8, kPaleGreen)));
    std::vector<WidgetPtr> parts;
    if (d.images.logo) {
        // The padding of 4 on each side leaves 40 by 40 for the picture, and the white fill keeps
        // a dark logo visible on the green band.
        parts.push_back(box(
            {.width = 48, .height = 48, .padding = EdgeInsets::all(4), .fill = kWhite, .radius = 8},
            image(*d.images.logo)));
        parts.push_back(hgap(12));
    }
    // The company column takes the width that the logo and the title leave over, which pushes the
    // title and the form number to the right edge.
    parts.push_back(expanded(column(std::move(company))));
    parts.push_back(column(
        {text(d.t.headerTitle, plain(20, kWhite, true)), text(d.form.number, plain(9, kPaleGreen))},
        CrossAxisAlignment::end));
    return box(
        {.fullWidth = true, .padding = EdgeInsets::all(18), .fill = kDarkGreen, .radius = 12},
        row(std::move(parts), CrossAxisAlignment::center));
}

// Built from the context of the page being drawn, which supplies both numbers, so the second of
// three pages shows "2 / 3".
WidgetPtr footer(const FormDocument& d, const PageContext& page) {
    return row({expanded(text(d.t.footer, plain(7, kGrey))),
                text(QString::number(page.pageNumber) + QStringLiteral(" / ") +
                         QString::number(page.pageCount),
                     plain(7, kGrey))},
               CrossAxisAlignment::center);
}

WidgetPtr card(const QString& title, const QStringList& lines) {
    std::vector<WidgetPtr> content{text(title, plain(8, kGreen, true)), gap(7)};
    // Blank lines are skipped together with their gap, so a customer without a contact name or an
    // e-mail address leaves no hole in the card. With nothing but blank lines the card still shows
    // its title.
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        content.push_back(text(line, plain(8.5)));
        content.push_back(gap(2));
    }
    return box({.fullWidth = true,
                .padding = EdgeInsets::all(12),
                .fill = kWhite,
                .outline = {1, kLines},
                .radius = 8},
               column(std::move(content)));
}

// One style for drawing the text in section and for measuring it in pageSizedChunks. With two
// different sizes, a chunk cut to fit could still be too tall for the page.
const TextStyle kSectionText = plain(8.5);

// One outlined box with its small label, the title and a piece of text. An empty chunk leaves out
// the text and the gap before it, which pageSizedChunks uses to measure the box without its text.
WidgetPtr section(const QString& title, const QString& label, const QString& chunk) {
    std::vector<WidgetPtr> content{text(label, plain(7, kGreen, true)), gap(5),
                                   text(title, plain(11, Qt::black, true))};
    if (!chunk.isEmpty())
        content.insert(content.end(), {gap(5), text(chunk, kSectionText)});
    return box({.fullWidth = true,
                .padding = EdgeInsets::all(kSectionInset),
                .fill = kWhite,
                .outline = {1, kLines},
                .radius = 8},
               column(std::move(content)));
}

// A box cannot continue on the next page: a chunk whose lines would make
// its box taller than a page is cut again between its lines.
QStringList pageSizedChunks(const QString& title, const QString& label, const QString& body,
                            PdfTextFit& fit) {
    // The box around the text, measured with a numbered title, which may
    // take a line more than the plain one.
    const double frame =
        fit.height(section(title + QStringLiteral(" (00)"), label, QString()), fit.pageWidth()) + 5;
    // The height left for text is the page less the frame. The frame was measured with an empty
    // chunk, which omits the gap of 5 before the text, so that 5 was added back above.
    const int maxLines = fit.linesIn(kSectionText, fit.pageHeight() - frame);
    const double width = fit.pageWidth() - 2 * kSectionInset;
    QStringList chunks;
    // The text is first cut by length and then by height. 2000 characters without white space give
    // chunks of 900, 900 and 200, and fit.cut splits those that need more than maxLines lines.
    // Blank text gives no chunks at all.
    for (const QString& chunk : PdfQuoteService::textChunks(body))
        chunks << fit.cut(chunk, kSectionText, width, maxLines);
    return chunks;
}

// One box per chunk of the text, the second and later titled "title (n)".
void sections(const QString& title, const QString& label, const QString& body,
              std::vector<WidgetPtr>& content, PdfTextFit& fit) {
    // With a blank body the list is empty and nothing is added, not even the heading, so callers
    // may pass text that could be blank.
    const QStringList chunks = pageSizedChunks(title, label, body, fit);
    for (qsizetype i = 0; i < chunks.size(); ++i) {
        // The gap goes between the boxes, not before the first or after the last; the callers add
        // the outer spacing themselves.
        if (i > 0)
            content.push_back(gap(8));
        // The index starts at 0 and the printed number at 1, so the second box, i = 1, is titled
        // "title (2)". A text that fits one box keeps its plain title.
        const QString numbered = i == 0 ? title : title + QStringLiteral(" (%1)").arg(i + 1);
        content.push_back(section(numbered, label, chunks[i]));
    }
}

// Whole quantities are printed from the integer and stay exact however large they are; others go
// through a double with two decimals. 2000 gives "2", 1500 gives "1.50" and 1234 gives "1.23". The
// mark is a point in both languages, because QString::number does not follow the locale.
QString quantity(qint64 quantityMilli) {
    const double value = double(quantityMilli) / 1000.0;
    return quantityMilli % 1000 == 0 ? QString::number(quantityMilli / 1000)
                                     : QString::number(value, 'f', 2);
}

// The line's gross amount with the remainder of the division dropped.
qint64 lineAmount(const QuoteItem& item) {
    // The cast comes before the multiplication, so the product is formed in 128 bits and cannot
    // overflow on the way. Dividing last keeps the fraction of the quantity: 1500 thousandths at
    // 999 give 1498500, and then 1498. Dividing first would have counted a quantity of 1.
    const __int128 product = __int128(item.quantityMilli) * item.unitPriceMinor / 1000;
    // Even after the division the value may not fit 64 bits, and a plain conversion would wrap
    // round, possibly to the other sign. It is held at the nearest limit instead.
    return product > std::numeric_limits<qint64>::max()   ? std::numeric_limits<qint64>::max()
           : product < std::numeric_limits<qint64>::min() ? std::numeric_limits<qint64>::min()
                                                          : qint64(product);
}

// The horizontal alignment is applied twice: to the lines inside the text and to the text inside
// the cell. A wrapped value would otherwise keep its lines on one side while the block sat on the
// other.
TableCell cell(const QString& value, bool bold, HorizontalAlign horizontal,
               VerticalAlign vertical) {
    return {text(value, plain(8, Qt::black, bold), textAlignFor(horizontal)), EdgeInsets::all(5),
            horizontal, vertical};
}

WidgetPtr materialsTable(const FormDocument& d) {
    using H = HorizontalAlign;
    using V = VerticalAlign;
    TableRow headerRow{
        {cell(d.t.description, true, H::center, V::center),
         cell(d.t.quantity, true, H::right, V::center), cell(d.t.unit, true, H::center, V::center),
         cell(d.t.amount, true, H::right, V::center)},
        kLightGreen};
    std::vector<TableRow> rows;
    // The cells follow the order of the heading: description, quantity, unit, amount. A
    // description goes below the item's name in shortened form; itemDescriptionSections prints the
    // long ones in full after the table.
    for (const QuoteItem& item : d.form.items) {
        QString description = item.name;
        if (!item.description.isEmpty())
            description += QLatin1Char('\n') + PdfServiceFormService::summary(item.description);
        rows.push_back({{cell(description, false, H::left, V::top),
                         cell(quantity(item.quantityMilli), false, H::right, V::center),
                         cell(item.unit, false, H::left, V::top),
                         cell(d.amount(lineAmount(item)), false, H::right, V::center)},
                        QColor()});
    }
    // The numbers belong to the columns from left to right. A new column needs a number here, a
    // cell in the heading and a cell in the item rows.
    return std::make_shared<Table>(std::vector<double>{5, 1.2, 1.4, 2.1}, std::move(headerRow),
                                   std::move(rows), TableRules{{1, kLines}, {1, kLines}});
}

void itemDescriptionSections(const FormDocument& d, std::vector<WidgetPtr>& content,
                             PdfTextFit& fit) {
    // Lets the wider gap of 14 appear once, before the first long description. When no description
    // is long enough, nothing is added after the table.
    bool first = true;
    for (const QuoteItem& item : d.form.items) {
        const QString description = item.description.trimmed();
        // The length is taken after trimming, so white space at the ends cannot push a short text
        // over the limit. A text of exactly the limit gets no box of its own.
        if (description.size() <= PdfServiceFormService::kMaxDescriptionInTable)
            continue;
        if (first)
            content.push_back(gap(14));
        first = false;
        sections(item.name, d.t.itemLabel, description, content, fit);
        content.push_back(gap(8));
    }
}

// The box has a fixed height: a long name keeps to the lines left free
// above the signing line or the signature.
WidgetPtr approvalBox(const QString& title, const QString& name, const QString& lineLabel,
                      PdfTextFit& fit, const std::optional<PdfImage>& picture = std::nullopt) {
    // The heading is kept in a variable because it is used twice: its height is measured for the
    // name's room, and then the same widget goes into the box.
    WidgetPtr heading = text(title, plain(9, Qt::black, true));
    std::vector<WidgetPtr> signing;
    // A picture takes the place of the signing line and its label. The chosen widgets are
    // collected first, because their height must be known before the name can be limited.
    if (picture) {
        signing.push_back(row({sized(92, 48, image(*picture))}, CrossAxisAlignment::center,
                              MainAxisAlignment::center));
    } else {
        signing = {rule({1, kApprovalOutline}, 1), gap(4), text(lineLabel, plain(7, kGrey))};
    }
    std::vector<WidgetPtr> content{heading, gap(4)};
    if (!name.isEmpty()) {
        // Half of the page without the gap, less the padding on both sides: a page width of 514
        // gives (514 - 14) / 2 - 24 = 226. This repeats the layout made in content, where two
        // expanded boxes share one row, and must change with it.
        const double width = (fit.pageWidth() - kApprovalGap) / 2 - 2 * kApprovalInset;
        // The room for the name is 112 - 24 - 4 = 84 less the heading and the signing part; the 4
        // is the gap placed below the heading. A signature row 48 high leaves 36 less the heading.
        const double free = kApprovalHeight - 2 * kApprovalInset - fit.height(heading, width) - 4 -
                            fit.height(column(signing), width);
        const TextStyle style = plain(8);
        // The name is left out when not even one line fits; otherwise the line count caps it, so
        // it cannot push the signing part out of the box.
        if (const int lines = fit.linesIn(style, free); lines > 0)
            content.push_back(text(name, style, TextAlign::left, lines));
    }
    // An empty filler that takes the height left over and so pushes the signing part to the
    // bottom. It relies on the box's fixed height.
    content.push_back(expanded());
    content.insert(content.end(), signing.begin(), signing.end());
    return box({.height = kApprovalHeight,
                .padding = EdgeInsets::all(kApprovalInset),
                .fill = kWhite,
                .outline = {1, kApprovalOutline},
                .radius = 8},
               column(std::move(content)));
}

// Puts the blocks together in reading order: the two cards, the fault, the work, the items with
// their total, the sum received, the notes and the approvals. Optional parts bring their own gaps,
// so leaving one out leaves no double space. It measures text through `fit`, so it runs on the
// worker thread started by generate.
std::vector<WidgetPtr> content(const FormDocument& d, PdfTextFit& fit) {
    const ServiceForm& f = d.form;
    const Customer& c = d.customer;
    // The date line is there in any case, so this card is not left with its title alone; the other
    // two lines depend on their fields.
    QStringList formLines{d.t.date + QStringLiteral(": ") + d.serviceDate};
    if (!f.technicianName.isEmpty())
        formLines << d.t.technician + QStringLiteral(": ") + f.technicianName;
    if (!f.equipment.isEmpty())
        formLines << d.t.equipment + QStringLiteral(": ") + f.equipment;
    std::vector<WidgetPtr> blocks{
        gap(18),
        row({expanded(card(d.t.customerCard, {c.name, c.contactName, c.phone, c.email, c.address})),
             hgap(12), expanded(card(d.t.formCard, formLines))},
            CrossAxisAlignment::start),
        gap(14)};
    // The box carries the form's own title, so with no fault description that title is not printed
    // by this block.
    if (!f.faultDescription.isEmpty()) {
        sections(f.title, d.t.faultLabel, f.faultDescription, blocks, fit);
        blocks.push_back(gap(10));
    }
    // Needs no test for empty text, because sections adds nothing for a blank body.
    sections(d.t.workTitle, d.t.workLabel, f.workPerformed, blocks, fit);
    // Without items the table, the long descriptions and the total are left out together. The
    // total comes from the form's stored totals and is not summed from the line amounts, which
    // drop their remainders and are gross.
    if (!f.items.isEmpty()) {
        blocks.insert(blocks.end(), {gap(16), text(d.t.materials, plain(9, kGreen, true)), gap(7),
                                     materialsTable(d)});
        itemDescriptionSections(d, blocks, fit);
        blocks.push_back(gap(8));
        blocks.push_back(
            row({box({.padding = {16, 9, 16, 9}, .fill = kDarkGreen, .radius = 8},
                     text(d.t.itemsTotal + QStringLiteral(": ") + d.amount(f.totals.totalMinor),
                          plain(10, kWhite, true)))},
                CrossAxisAlignment::center, MainAxisAlignment::end));
    }
    blocks.push_back(gap(12));
    // Shown with or without items, as the received sum is a field of its own and need not equal
    // the items total.
    blocks.push_back(box({.fullWidth = true,
                          .padding = {16, 12, 16, 12},
                          .fill = kLightGreen,
                          .outline = {1, kReceivedOutline},
                          .radius = 8},
                         row({expanded(text(d.t.received, plain(9, kDarkGreen, true))),
                              text(d.amount(f.receivedAmountMinor), plain(13, kDarkGreen, true))},
                             CrossAxisAlignment::center)));
    if (!f.notes.isEmpty()) {
        blocks.push_back(gap(14));
        sections(d.t.notesTitle, d.t.notesLabel, f.notes, blocks, fit);
    }
    blocks.push_back(gap(24));
    // The technician's name stands for the company and the signature image goes into that box
    // alone, so the customer's box has the line to sign on. Both boxes are expanded, which gives
    // them the equal widths that approvalBox reckons with.
    blocks.push_back(
        row({expanded(approvalBox(d.t.customerBox, f.customerApprovalName, d.t.customerLine, fit)),
             hgap(kApprovalGap),
             expanded(approvalBox(d.t.companyBox, f.technicianName, d.t.companyLine, fit,
                                  d.images.signature))},
            CrossAxisAlignment::end));
    return blocks;
}

}  // namespace

// Sanitises the data, loads fonts and images, builds the content on the writer's pool and saves.
// The parameters are taken by value, because the coroutine still needs them after it has been
// suspended, when the caller's objects may be gone.
QCoro::Task<QByteArray> PdfServiceFormService::generate(Customer customer, ServiceForm form,
                                                        bool includeBrandAssets, QString localeTag,
                                                        Organization organization) {
    FormDocument d;
    // The cleaned copies go into `d` while the parameters keep the original data, which the second
    // attempt at the end passes on and sanitises again.
    d.organization = sanitizeOrganization(organization);
    d.customer = sanitizeCustomer(customer);
    d.form = sanitizeServiceForm(form);
    d.localeTag = localeTag;
    const auto [regular, bold] = co_await fonts();
    // When the flag is off `d.images` keeps its empty state, and the header and the approval box
    // then use their forms without pictures.
    if (includeBrandAssets)
        d.images = co_await loadBrandImages(d.organization, &PdfServiceFormService::image);
    d.t = texts(localeTag.toLower().startsWith(QLatin1String("tr")));
    PdfDocument document({d.form.number, d.organization.name, QStringLiteral("Dorvane")});
    // Has to be set before the lambdas below are made: they copy `d`, so a field filled in later
    // would be missing from the pages.
    d.serviceDate = pdfDate(d.form.serviceDate, localeTag);

    MultiPage flow;
    // QMarginsF takes left, top, right, bottom, so 30 is the bottom margin.
    flow.margins = QMarginsF(34, 32, 34, 30);
    flow.theme = {regular, bold};
    flow.background = [](const PageContext&) { return pageBackground(); };
    flow.header = [d](const PageContext&) { return header(d); };
    flow.footer = [d](const PageContext& page) { return footer(d, page); };
    // Measuring the texts lays them out: on the writer's thread, not the caller's.
    // Started apart from the co_await: GCC 12 destroys a lambda with
    // by-value captures written inside a co_await expression twice.
    QFuture<std::vector<WidgetPtr>> built = QtConcurrent::run(PdfDocument::writerPool(), [d, flow] {
        PdfTextFit fit(flow);
        return content(d, fit);
    });
    // The coroutine waits without blocking its thread, and the finished blocks are put into its
    // own `flow`, not into the worker's copy.
    flow.content = co_await built;
    document.addMultiPage(std::move(flow));

    // The document is moved away here, so it cannot be used again afterwards. An empty result asks
    // for a new attempt, which has to build everything afresh.
    const std::optional<QByteArray> bytes = co_await saveOrRetryWithoutImages(
        std::move(document), includeBrandAssets, d.images.any(),
        QStringLiteral("Service PDF brand asset rendering failed, retrying without images: "));
    if (bytes)
        co_return *bytes;
    // The second attempt runs this same function with the flag set to false, so it loads no
    // pictures. The parameters can be moved, since nothing after this line reads them.
    co_return co_await generate(std::move(customer), std::move(form), false, std::move(localeTag),
                                std::move(organization));
}

}  // namespace dorvane::app
