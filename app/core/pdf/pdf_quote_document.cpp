// PdfQuoteService::generate: the quote document, one function per part of
// the page.

#include <qcorofuture.h>
#include <QLocale>
#include <QPainter>
#include <QtConcurrent/QtConcurrentRun>
#include <cmath>
#include <tuple>

#include "app/core/domain/customer.h"
#include "app/core/domain/organization.h"
#include "app/core/domain/quote.h"
#include "app/core/pdf/pdf_brand_images.h"
#include "app/core/pdf/pdf_formats.h"
#include "app/core/pdf/pdf_quote_service.h"
#include "app/core/pdf/pdf_text_fit.h"
#include "app/core/pdf/pdf_text_sanitizer.h"
#include "platform/pdf/pdf_widgets.h"

namespace dorvane::app {

namespace {

using namespace platform::pdf;

// Compared with the trimmed text in UTF-16 units. The table cell is cut to this length and
// itemDetails prints in full what is longer, so both have to use the same limit.
constexpr int kMaxDescriptionInCell = 360;
// A text longer than this counts as shortened even when its lines fit, which makes termsDetails
// print it in full.
constexpr int kMaxNoteInBlock = 500;
// noteExcerpt subtracts these measures to find the room a note has, while totalsAndTerms and
// noteBlock draw with them. Sharing the constants keeps measuring and drawing in step.
constexpr double kTotalsWidth = 220;
constexpr double kTotalsGap = 22;
constexpr double kNoteInset = 10;
constexpr double kNoteLine = 3;
constexpr double kNotesGap = 9;

// What a note block beside the totals shows of the notes or the terms; a
// text shortened there is given in full after the totals.
struct NoteExcerpt {
    QString text;
    bool shortened = false;
};

// What one document is drawn from; copied into the page builders, which run
// on the writer's thread.
struct QuoteDocument {
    Customer customer;
    Organization organization;
    Quote quote;
    QString localeTag;
    TemplateStyle style;
    PdfLabels labels;
    PdfBrandImages images;
    // Both dates are formatted once in generate(), so the parts of the page need no time zone or
    // date pattern.
    QString issueDate;
    QString validUntil;
    // Both excerpts are filled on the writer's thread, in the copy that content() draws from. The
    // copies held by the header and footer keep them empty.
    NoteExcerpt notes;
    NoteExcerpt terms;

    QString amount(qint64 minor) const { return pdfAmount(minor, quote.currency, localeTag); }
    // Titles in capitals the document's language writes: a Turkish "i"
    // becomes "İ" ("MÜŞTERİ"), not the dotless "I" of the plain mapping.
    QString capitals(const QString& text) const { return QLocale(localeTag).toUpper(text); }
};

TextStyle plain(double size, const QColor& color, bool bold = false) {
    return TextStyle{.size = size, .bold = bold, .color = color};
}

// The style is captured by value, so the painter does not depend on the caller's object still
// being there when the page is painted.
WidgetPtr pageBackground(const TemplateStyle& style) {
    return painted([style](QPainter& painter, const QRectF& sheet) {
        painter.fillRect(sheet, style.pageBackground);
        if (style.headerMode == HeaderMode::technical) {
            painter.setPen(QPen(style.border, 2));
            painter.setBrush(Qt::NoBrush);
            // The circle's right edge lies 34 beyond the sheet's, which leaves 76 of its 110 width
            // inside.
            painter.drawEllipse(QRectF(sheet.right() + 34 - 110, sheet.top() + 160, 110, 110));
            // The bar runs from 214 to 216 below the top, level with the circle's centre at 160 +
            // 55 = 215.
            painter.fillRect(QRectF(sheet.right() - 20 - 100, sheet.top() + 214, 100, 2),
                             style.border);
        }
        // The accent stripe fills the lowest 24 percent of the left edge in every header mode: on
        // a sheet 800 high it is 192 tall and starts 608 below the top.
        const double stripe = sheet.height() * 0.24;
        painter.fillRect(QRectF(sheet.left(), sheet.bottom() - stripe, 12, stripe), style.accent);
    });
}

// Contact fields that are empty leave no line behind. Without a logo its gap is left out as well,
// so the name starts at the left edge.
WidgetPtr companyPart(const QuoteDocument& d) {
    const Organization& o = d.organization;
    std::vector<WidgetPtr> lines{text(o.name, plain(19, d.style.headerText, true)), gap(3)};
    if (!o.contactName.isEmpty())
        lines.push_back(text(o.contactName, plain(8.5, d.style.headerMuted)));
    if (!o.phone.isEmpty())
        lines.push_back(text(o.phone, plain(8.5, d.style.headerMuted)));
    if (!o.address.isEmpty())
        lines.push_back(text(o.address, plain(8.5, d.style.headerMuted), TextAlign::left, 2));
    std::vector<WidgetPtr> parts;
    if (d.images.logo) {
        parts.push_back(sized(54, 48, image(*d.images.logo)));
        parts.push_back(hgap(12));
    }
    // The text takes the width the logo leaves, so long names and addresses are laid out beside
    // the picture.
    parts.push_back(expanded(column(std::move(lines))));
    return row(std::move(parts), CrossAxisAlignment::center);
}

WidgetPtr documentPart(const QuoteDocument& d) {
    const QString dates = d.issueDate + QStringLiteral("  |  ") + d.labels.validUntil +
                          QStringLiteral(": ") + d.validUntil;
    return column(
        {text(d.labels.documentTitle,
              {.size = 25, .bold = true, .color = d.style.headerText, .letterSpacing = 2.2}),
         gap(4), text(d.quote.number, plain(10, d.style.headerText, true)),
         text(dates, plain(7.8, d.style.headerMuted))},
        CrossAxisAlignment::end);
}

// The three modes set the same company and document parts in different frames. In each, the
// company part is expanded and takes the width that the document part leaves.
WidgetPtr header(const QuoteDocument& d) {
    const TemplateStyle& s = d.style;
    switch (s.headerMode) {
        case HeaderMode::banner:
            return box(
                {.fullWidth = true, .padding = {20, 17, 20, 17}, .fill = s.primary, .radius = 12},
                row({expanded(companyPart(d)), documentPart(d)}, CrossAxisAlignment::start));
        case HeaderMode::technical: {
            std::vector<WidgetPtr> dashes;
            // Even indexes give thick bars in the primary colour and odd ones thin bars in the
            // border colour: 3, 1.5, 3, 1.5. Each bar is followed by a gap, the last one too, so
            // the pattern ends 4 short of the right edge.
            for (int i = 0; i < 4; ++i) {
                const bool thick = i % 2 == 0;
                dashes.push_back(expanded(
                    box({.height = thick ? 3.0 : 1.5, .fill = thick ? s.primary : s.border})));
                dashes.push_back(hgap(4));
            }
            return column(
                {box({.height = 5, .fullWidth = true, .fill = s.accent}), gap(14),
                 row({expanded(companyPart(d)), documentPart(d)}, CrossAxisAlignment::start),
                 gap(12), row(std::move(dashes), CrossAxisAlignment::center)},
                CrossAxisAlignment::stretch);
        }
        case HeaderMode::split:
            return box({.fullWidth = true, .padding = {0, 0, 0, 13}, .bottomLine = {2, s.primary}},
                       row({box({.width = 7, .height = 55, .fill = s.accent}), hgap(12),
                            expanded(companyPart(d)), documentPart(d)},
                           CrossAxisAlignment::start));
    }
    // Reached only when no case matches. The switch has no default, so a compiler can warn when a
    // new mode is added without a case.
    return nullptr;
}

// Called with the context of the page being drawn, since the page number changes from page to
// page. The expanded name on the left pushes the number and page count to the right edge.
WidgetPtr footer(const QuoteDocument& d, const PageContext& page) {
    const TextStyle style = plain(7, d.style.muted);
    const QString left = d.organization.name + QStringLiteral("  •  ") + d.style.footerTag;
    const QString right = d.quote.number + QStringLiteral("  •  ") +
                          QString::number(page.pageNumber) + QStringLiteral(" / ") +
                          QString::number(page.pageCount);
    return box({.fullWidth = true, .padding = {0, 8, 0, 0}, .topLine = {1, d.style.border}},
               row({expanded(text(left, style)), text(right, style)}, CrossAxisAlignment::center));
}

// The sentence gets the width that the pill and the step chips leave, so each further chip narrows
// it.
WidgetPtr sectorRibbon(const QuoteDocument& d) {
    const TemplateStyle& s = d.style;
    std::vector<WidgetPtr> parts{box({.padding = {9, 5, 9, 5}, .fill = s.accent, .radius = 20},
                                     text(s.ribbonTitle, plain(7.5, s.ribbonPillText, true))),
                                 hgap(10), expanded(text(s.ribbonSentence, plain(8.5, s.ink)))};
    for (const QString& chip : s.stepChips) {
        parts.push_back(hgap(5));
        parts.push_back(box({.padding = {6, 3, 6, 3}, .outline = {1, s.border}, .radius = 12},
                            text(chip, {.size = 6.6})));
    }
    return box({.fullWidth = true,
                .padding = {12, 8, 12, 8},
                .fill = s.surface,
                .outline = {1, s.border},
                .radius = 8},
               row(std::move(parts), CrossAxisAlignment::center));
}

// The lines are taken by value and moved in below the title. highlight changes the fill and the
// outline only; the layout stays the same.
WidgetPtr infoCard(const QuoteDocument& d, const QString& title, std::vector<WidgetPtr> lines,
                   bool highlight = false) {
    const TemplateStyle& s = d.style;
    std::vector<WidgetPtr> content{
        text(d.capitals(title),
             {.size = 7.2, .bold = true, .color = s.primary, .letterSpacing = 1.1}),
        gap(7)};
    for (WidgetPtr& line : lines)
        content.push_back(std::move(line));
    return box({.fullWidth = true,
                .padding = EdgeInsets::all(13),
                .fill = highlight ? s.highlightSurface : s.surface,
                .outline = highlight ? Stroke{1.2, s.accent} : Stroke{0.7, s.border},
                .radius = 9},
               column(std::move(content)));
}

WidgetPtr introGrid(const QuoteDocument& d) {
    const Customer& c = d.customer;
    std::vector<WidgetPtr> customerLines{text(c.name, plain(12, d.style.ink, true))};
    // The order of this list is the order in print, and an empty field adds no line.
    for (const QString& line : {c.contactName, c.address, c.email, c.phone})
        if (!line.isEmpty())
            customerLines.push_back(text(line, {}));
    std::vector<WidgetPtr> scopeLines{text(d.quote.title, plain(13, d.style.ink, true)), gap(5),
                                      text(d.style.scopeSentence, plain(7.5, d.style.muted))};
    // The factors 5 and 6 divide what the gap of 12 leaves: of 506, the customer card gets 230 and
    // the scope card 276.
    return row({expanded(infoCard(d, d.labels.customer, std::move(customerLines)), 5), hgap(12),
                expanded(infoCard(d, d.style.scopeTitle, std::move(scopeLines), true), 6)},
               CrossAxisAlignment::start);
}

// Basis points are hundredths of a percent: 2000 prints as %20 and 1850 as %18.50. The sign comes
// first and the decimal mark is a full stop in every locale, because QString::number does not use
// one.
QString taxRate(qint64 basisPoints) {
    const double rate = double(basisPoints) / 100.0;
    const bool whole = basisPoints % 100 == 0;
    return QLatin1Char('%') +
           (whole ? QString::number(basisPoints / 100) : QString::number(rate, 'f', 2));
}

// The price is in minor units and the quantity in thousandths: 1999 at 1500 gives 2998.5, which
// llround takes away from zero to 2999. The product is formed as a double, exact up to 2 to the
// power of 53. Tax and discount are not part of it.
qint64 lineTotal(const QuoteItem& item) {
    return std::llround(double(item.unitPriceMinor) * double(item.quantityMilli) / 1000.0);
}

// Only right alignment is told apart for the text; any other value gives left-aligned text. The
// white lettering relies on the header row being filled with the primary colour.
TableCell tableHeaderCell(const QString& label, HorizontalAlign align) {
    const TextAlign textAlign =
        align == HorizontalAlign::right ? TextAlign::right : TextAlign::left;
    return {text(label, plain(7.4, Qt::white, true), textAlign),
            {6, 8, 6, 8},
            align,
            VerticalAlign::center};
}

TableCell tableValueCell(const QString& value, const QuoteDocument& d, HorizontalAlign align,
                         bool bold = false) {
    return {text(value, plain(7.8, d.style.ink, bold), textAlignFor(align)),
            {6, 8, 6, 8},
            align,
            VerticalAlign::top};
}

TableCell itemDescriptionCell(const QuoteItem& item, const QuoteDocument& d) {
    std::vector<WidgetPtr> content{text(item.name, plain(8.1, d.style.ink, true))};
    const QString description = item.description.trimmed();
    // A description of blanks alone is empty after trimming and adds neither text nor gap.
    if (!description.isEmpty()) {
        content.push_back(gap(3));
        content.push_back(text(PdfQuoteService::summary(description, kMaxDescriptionInCell),
                               {.size = 7.2, .color = d.style.muted, .lineSpacing = 1.4}));
    }
    return {column(std::move(content)), {7, 8, 7, 8}, HorizontalAlign::left, VerticalAlign::top};
}

WidgetPtr itemsTable(const QuoteDocument& d) {
    const PdfLabels& l = d.labels;
    // The cells here, the value cells of each row and the list of column widths have to keep the
    // same order and count, six of each. A style may name the first column itself; otherwise the
    // label for an item is used.
    TableRow headerRow{
        {tableHeaderCell(d.style.itemColumnLabel.value_or(l.item), HorizontalAlign::left),
         tableHeaderCell(l.quantity, HorizontalAlign::right),
         tableHeaderCell(l.unit, HorizontalAlign::left),
         tableHeaderCell(l.unitPrice, HorizontalAlign::right),
         tableHeaderCell(l.tax, HorizontalAlign::right),
         tableHeaderCell(l.total, HorizontalAlign::right)},
        d.style.primary};
    std::vector<TableRow> rows;
    for (qsizetype i = 0; i < d.quote.items.size(); ++i) {
        const QuoteItem& item = d.quote.items[i];
        // Rows with an odd index, that is the second, the fourth and so on, get the zebra colour;
        // the others get a default QColor, which is invalid. The line total is worked out here
        // from price and quantity and is not read from the quote.
        rows.push_back(
            {{itemDescriptionCell(item, d),
              tableValueCell(PdfQuoteService::formatQuantity(item.quantityMilli, d.localeTag), d,
                             HorizontalAlign::right),
              tableValueCell(item.unit, d, HorizontalAlign::center),
              tableValueCell(d.amount(item.unitPriceMinor), d, HorizontalAlign::right),
              tableValueCell(taxRate(item.taxBasisPoints), d, HorizontalAlign::right),
              tableValueCell(d.amount(lineTotal(item)), d, HorizontalAlign::right, true)},
             i % 2 == 1 ? d.style.zebraRow : QColor()});
    }
    return std::make_shared<Table>(std::vector<double>{3.15, 0.8, 0.72, 1.2, 0.7, 1.25},
                                   std::move(headerRow), std::move(rows),
                                   TableRules{{0.5, d.style.border}, {0.7, d.style.border}});
}

WidgetPtr detailHeading(const QuoteDocument& d, const QString& title) {
    return box({.fullWidth = true,
                .padding = {10, 6, 10, 6},
                .fill = d.style.surface,
                .leftLine = {3, d.style.accent}},
               text(d.capitals(title), plain(7.4, d.style.primary, true)));
}

// Long descriptions in full, each chunk a block of its own so that pages
// can break between them.
void itemDetails(const QuoteDocument& d, std::vector<WidgetPtr>& content) {
    // The section heading goes in with the first long description, so a quote without one gets no
    // empty section.
    bool any = false;
    for (const QuoteItem& item : d.quote.items) {
        const QString description = item.description.trimmed();
        // Trimmed and measured as in the table cell: a text of 360 stays in the table alone, one
        // of 361 is printed here as well.
        if (description.size() <= kMaxDescriptionInCell)
            continue;
        if (!any) {
            content.insert(content.end(),
                           {gap(18), detailHeading(d, d.labels.itemDetails), gap(7)});
            any = true;
        }
        content.insert(content.end(), {text(item.name, plain(8.5, d.style.ink, true)), gap(3)});
        for (const QString& chunk : PdfQuoteService::textChunks(description)) {
            content.push_back(
                text(chunk, {.size = 7.5, .color = d.style.muted, .lineSpacing = 1.4}));
            content.push_back(gap(5));
        }
        content.push_back(gap(7));
    }
}

// noteBlock draws with this style and noteExcerpt measures with it. If the two differed, the
// counted lines would not match the drawn ones.
TextStyle noteStyle(const QuoteDocument& d) {
    return plain(8.2, d.style.ink);
}

WidgetPtr noteBlock(const QuoteDocument& d, const QString& title, const QString& body,
                    int maxLines = 0) {
    return box({.fullWidth = true,
                .padding = {kNoteInset, 0, 0, 0},
                .leftLine = {kNoteLine, d.style.accent}},
               column({text(d.capitals(title), plain(7, d.style.primary, true)), gap(3),
                       text(body, noteStyle(d), TextAlign::left, maxLines)}));
}

// The row of the note blocks and the totals cannot continue on the next
// page, and a text of few characters can still be many lines tall: each
// block keeps to the lines that let both of them fit a page, ending a
// longer text's start with "...".
NoteExcerpt noteExcerpt(const QuoteDocument& d, const QString& title, const QString& body,
                        PdfTextFit& fit) {
    if (body.isEmpty())
        return {};
    // The number of characters is limited first; the line limit below then deals with a short text
    // that is still too tall, such as one with many line breaks.
    const QString summary = PdfQuoteService::summary(body.trimmed(), kMaxNoteInBlock);
    // The width left for the text beside the totals: on a page width of 527 it is 527 - 22 - 220 -
    // 10 - 3 = 272.
    const double width = fit.pageWidth() - kTotalsGap - kTotalsWidth - kNoteInset - kNoteLine;
    // Measured with an empty body to learn what the title and the spacing take up, with 3 added as
    // slack.
    const double frame = fit.height(noteBlock(d, title, QString()), width) + 3;
    // Two blocks and the gap of 9 have to fit one page: at a page height of 709 each gets 350,
    // less its frame. The half applies even when the quote has only one of the two texts.
    const int maxLines = fit.linesIn(noteStyle(d), (fit.pageHeight() - kNotesGap) / 2 - frame);
    const QStringList pieces = fit.cut(summary, noteStyle(d), width, maxLines);
    // A second piece means that text was left over after maxLines, so the first piece is shown and
    // termsDetails gives the whole.
    if (pieces.size() > 1)
        return {pieces.front() + QStringLiteral("..."), true};
    // Cut down to one piece, the text lost only blank lines.
    return {pieces.value(0), body.trimmed().size() > kMaxNoteInBlock};
}

// The label takes the free width, which lines the amounts up at the right edge. The amount is in
// minor units and gets the quote's currency from amount().
WidgetPtr totalRow(const QuoteDocument& d, const QString& label, qint64 amount,
                   bool emphasized = false) {
    const TextStyle labelStyle =
        emphasized ? plain(10, d.style.primary, true) : plain(8.3, d.style.muted);
    const TextStyle amountStyle =
        emphasized ? plain(13, d.style.primary, true) : plain(9, d.style.ink);
    return box({.padding = {0, 3, 0, 3}},
               row({expanded(text(label, labelStyle)), text(d.amount(amount), amountStyle)},
                   CrossAxisAlignment::center));
}

// Draws the excerpts and not the quote's own texts, so noteExcerpt has to have run for both before
// this is called.
WidgetPtr totalsAndTerms(const QuoteDocument& d) {
    std::vector<WidgetPtr> notes;
    if (!d.quote.notes.isEmpty())
        notes.push_back(noteBlock(d, d.labels.notes, d.notes.text));
    if (!d.quote.paymentTerms.isEmpty()) {
        // The gap belongs between two blocks; terms without notes start at the top.
        if (!notes.empty())
            notes.push_back(gap(kNotesGap));
        notes.push_back(noteBlock(d, d.labels.paymentTerms, d.terms.text));
    }
    // The sums are printed as the quote carries them. Nothing is added up from the item lines
    // here, so a change to lineTotal does not reach this box.
    const QuoteTotals& t = d.quote.totals;
    WidgetPtr totals =
        box({.width = kTotalsWidth,
             .padding = EdgeInsets::all(14),
             .fill = d.style.totalsBackground,
             .outline = {1, d.style.border},
             .radius = 10},
            column({totalRow(d, d.labels.subtotal, t.subtotalMinor),
                    totalRow(d, d.labels.discount, t.discountMinor),
                    totalRow(d, d.labels.tax, t.taxMinor), rule({1.2, d.style.accent}, 16),
                    totalRow(d, d.capitals(d.labels.total), t.totalMinor, true)},
                   CrossAxisAlignment::stretch));
    // With neither notes nor terms the column is empty but still expanded, which keeps the totals
    // at the right edge.
    return row(
        {expanded(column(std::move(notes), CrossAxisAlignment::stretch)), hgap(kTotalsGap), totals},
        CrossAxisAlignment::start);
}

void termsDetails(const QuoteDocument& d, std::vector<WidgetPtr>& content) {
    // When both excerpts show their whole text, not even the leading gap is added.
    if (!d.notes.shortened && !d.terms.shortened)
        return;
    content.push_back(gap(18));
    // The tuples hold their own trimmed copies, which live until the loop ends. Trimming matches
    // noteExcerpt, so the full text starts where the excerpt did.
    for (const auto& [label, body, shortened] :
         {std::tuple{d.labels.notes, d.quote.notes.trimmed(), d.notes.shortened},
          std::tuple{d.labels.paymentTerms, d.quote.paymentTerms.trimmed(), d.terms.shortened}}) {
        if (!shortened)
            continue;
        content.insert(content.end(), {detailHeading(d, label), gap(5)});
        // Each chunk becomes a block of its own, as in itemDetails, so that a long text can run
        // over several pages.
        for (const QString& chunk : PdfQuoteService::textChunks(body)) {
            content.push_back(text(chunk, {.size = 7.8, .color = d.style.ink, .lineSpacing = 1.4}));
            content.push_back(gap(5));
        }
        content.push_back(gap(8));
    }
}

// Without a picture the expanded slot is empty but still takes up the free height, so the rule and
// the label sit at the same level in both boxes.
WidgetPtr signatureBox(const QuoteDocument& d, const QString& label,
                       const std::optional<PdfImage>& picture) {
    return box(
        {.width = 210,
         .height = 92,
         .padding = EdgeInsets::all(10),
         .fill = d.style.surface,
         .outline = {1, d.style.border},
         .radius = 8},
        column({expanded(picture ? image(*picture) : nullptr), rule({1, d.style.primary}, 16),
                text(label, plain(7.5, d.style.muted, true))},
               CrossAxisAlignment::center, MainAxisAlignment::end));
}

// The two boxes of 210 are pushed to the outer edges: on a width of 527 that leaves 107 between
// them. The customer's box is given no picture.
WidgetPtr approvalArea(const QuoteDocument& d) {
    return row({signatureBox(d, d.labels.authorizedSignature, d.images.signature),
                signatureBox(d, d.labels.customerApproval, std::nullopt)},
               CrossAxisAlignment::center, MainAxisAlignment::spaceBetween);
}

// The order of the list is the order on the page. itemDetails and termsDetails append to it
// themselves, because the number of their blocks depends on the texts and can be zero.
std::vector<WidgetPtr> content(const QuoteDocument& d) {
    std::vector<WidgetPtr> blocks{gap(18),      sectorRibbon(d), gap(16),
                                  introGrid(d), gap(18),         itemsTable(d)};
    itemDetails(d, blocks);
    blocks.insert(blocks.end(), {gap(16), totalsAndTerms(d)});
    termsDetails(d, blocks);
    blocks.insert(blocks.end(), {gap(28), approvalArea(d)});
    return blocks;
}

}  // namespace

// Prints thousandths without trailing zeros: for an English tag 1500 becomes 1.5, 2000 becomes 2
// and -250 becomes -0.25.
QString PdfQuoteService::formatQuantity(qint64 quantityMilli, const QString& localeTag) {
    // Negating as an unsigned number also covers the smallest qint64, whose positive value does
    // not fit the signed type.
    const quint64 m = quantityMilli < 0 ? 0 - quint64(quantityMilli) : quint64(quantityMilli);
    const QString sign = quantityMilli < 0 ? QStringLiteral("-") : QString();
    const quint64 whole = m / 1000;
    const quint64 fraction = m % 1000;
    if (fraction == 0)
        return sign + QString::number(whole);
    // The padding keeps leading zeros: 1050 leaves a fraction of 50, which becomes 050 and then
    // 05, giving 1.05. The fraction is not zero here, so the loop stops at a digit before the
    // string is empty.
    QString digits = QString::number(fraction).rightJustified(3, QLatin1Char('0'));
    while (digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    // Tags starting with "en" in either case get a point; all others get a comma, whatever their
    // region.
    const QChar mark =
        localeTag.toLower().startsWith(QLatin1String("en")) ? QLatin1Char('.') : QLatin1Char(',');
    return sign + QString::number(whole) + mark + digits;
}

// Gathers cleaned data, fonts, style and images in d, lays the blocks out on the writer's thread
// and saves the document. If saving fails with images in it, the method calls itself once without
// them. The parameters are values because the coroutine can outlive the caller's own objects.
QCoro::Task<QByteArray> PdfQuoteService::generate(Customer customer, bool includeBrandAssets,
                                                  QString localeTag, Organization organization,
                                                  Quote quote,
                                                  std::optional<PdfQuoteTemplate> pdfTemplate) {
    QuoteDocument d;
    // The cleaned copies go into d and the parameters stay as they came, since the second pass
    // starts from them again.
    d.organization = sanitizeOrganization(organization);
    d.customer = sanitizeCustomer(customer);
    d.quote = sanitizeQuote(quote);
    d.localeTag = localeTag;
    // Uses the cleaned number and name, so d.quote and d.organization have to be filled before
    // this line.
    PdfDocument document({d.quote.number, d.organization.name, QStringLiteral("Dorvane")});
    const PdfFonts fonts = co_await loadFonts();
    // A template passed in wins over the organisation's own. The resolved one is handed to the
    // second pass, so both passes draw the same design.
    const PdfQuoteTemplate resolved =
        pdfTemplate.value_or(PdfQuoteTemplate::fromId(d.organization.pdfTemplate));
    d.style = styleFor(resolved, localeTag);
    d.labels = labels(localeTag);
    // Otherwise d.images stays empty and the document is drawn without logo or signature.
    if (includeBrandAssets)
        d.images = co_await loadBrandImages(d.organization, &PdfQuoteService::loadImage);
    d.issueDate = pdfDate(d.quote.issueDate, localeTag);
    d.validUntil = pdfDate(d.quote.validUntil, localeTag);

    MultiPage flow;
    flow.margins = QMarginsF(34, 30, 34, 30);
    flow.theme = {fonts.regular, fonts.bold};
    flow.background = [style = d.style](const PageContext&) { return pageBackground(style); };
    // Copies d as it is now, so style, labels, images and dates have to be complete by this line;
    // later changes to d would not reach the header.
    flow.header = [d](const PageContext&) { return header(d); };
    flow.footer = [d](const PageContext& page) { return footer(d, page); };
    // Measuring the notes lays them out: on the writer's thread, not the caller's.
    // Started apart from the co_await: GCC 12 destroys a lambda with
    // by-value captures written inside a co_await expression twice.
    QFuture<std::vector<WidgetPtr>> built =
        QtConcurrent::run(PdfDocument::writerPool(), [d, flow]() mutable {
            if (!d.quote.notes.isEmpty() || !d.quote.paymentTerms.isEmpty()) {
                // Measures with a copy of the flow, so margins, theme, header and footer have to
                // be set before the lambda is made. The excerpts go into the lambda's own d, which
                // content() then reads.
                PdfTextFit fit(flow);
                d.notes = noteExcerpt(d, d.labels.notes, d.quote.notes, fit);
                d.terms = noteExcerpt(d, d.labels.paymentTerms, d.quote.paymentTerms, fit);
            }
            return content(d);
        });
    flow.content = co_await built;
    document.addMultiPage(std::move(flow));

    // Empty only after a write failure with images in the document; other failures throw past this
    // point.
    const std::optional<QByteArray> bytes = co_await saveOrRetryWithoutImages(
        std::move(document), includeBrandAssets, d.images.any(),
        QStringLiteral("PDF brand asset rendering failed, retrying without images: "));
    if (bytes)
        co_return *bytes;
    // includeBrandAssets is false this time, so another write failure is thrown to the caller and
    // there is at most one second pass.
    co_return co_await generate(std::move(customer), false, std::move(localeTag),
                                std::move(organization), std::move(quote), resolved);
}

}  // namespace dorvane::app
