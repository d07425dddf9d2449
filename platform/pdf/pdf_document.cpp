/*
 * Lays flows of widgets out over pages and writes them as one PDF. FlowLayout first assigns each
 * flow's blocks to LaidOutPage records, which settles the page count; build() then paints those
 * records and calls the background, header and footer builders with that count. The records point
 * into m_flows, and the layout contexts used in the first stage must stay alive until painting
 * ends. save() runs the same build on a pool thread and rethrows its exceptions to the awaiting
 * caller.
 */
#include "platform/pdf/pdf_document.h"

#include <qcorofuture.h>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <deque>

#include "platform/pdf/pdf_errors.h"
#include "platform/pdf/pdf_info_dictionary.h"

namespace dorvane::platform::pdf {

namespace {

// See pdf_widget.cpp: the device works at 96 dots per inch, drawing in points.
constexpr int kDeviceDpi = 96;
// Device dots per point: 96 / 72 = 1.33, so an inch of 72 points spans 96 dots.
constexpr double kPointScale = kDeviceDpi / 72.0;

// A block is laid out before it is placed, and the painting stage relies on that: it paints the
// widget without another layout call.
struct PlacedBlock {
    WidgetPtr widget;
    double y = 0.0;  // from the top of the content area
};

struct LaidOutPage {
    const MultiPage* flow = nullptr;
    QSizeF sheet;
    double headerHeight = 0.0;
    std::vector<PlacedBlock> blocks;
};

QSizeF sheetSize(const QPageSize& pageSize) {
    // The page size as the writer will store it (whole points).
    return pageSize.rect(QPageSize::Point).size();
}

// A missing builder or a null widget counts as no height. The builder runs again with the real
// count when the page is painted, but the room reserved is the one measured here, so its height
// should not depend on the count.
double measure(const PageBuilder& builder, LayoutContext& context, int pageNumber, double width) {
    if (!builder)
        return 0.0;
    WidgetPtr widget = builder(PageContext{pageNumber, 0});
    return widget ? widget->layout(context, Constraints::loose(width)).height() : 0.0;
}

class FlowLayout {
public:
    FlowLayout(const MultiPage& flow, LayoutContext& context, int firstPageNumber,
               std::vector<LaidOutPage>& pages)
        : m_flow(flow), m_context(context), m_pageNumber(firstPageNumber), m_pages(pages) {
        m_sheet = sheetSize(flow.pageSize);
        m_width = contentWidth(flow);
        if (m_width <= 0.0)
            throw PdfLayoutError(QStringLiteral("The page margins leave no room for content."));
    }

    // Takes blocks from the front until none is left, starting a page first, so a flow without
    // content still yields one. With 700 points available, blocks of 300, 300 and 200 go to 0 and
    // 300 on one page and, if the last cannot split, to 0 on the next.
    void run() {
        std::deque<WidgetPtr> queue(m_flow.content.begin(), m_flow.content.end());
        startPage();
        while (!queue.empty()) {
            WidgetPtr block = queue.front();
            queue.pop_front();
            if (!block)
                continue;
            const double height = block->layout(m_context, Constraints::loose(m_width)).height();
            if (m_y + height <= m_available + kFitTolerance) {
                place(block, height);
                continue;
            }
            // Tested before the too-tall check, so a spacer higher than a whole page is dropped,
            // not reported.
            if (block->isSpacer()) {  // space at a page end is not carried over
                startPage();
                continue;
            }
            if (block->canSplit()) {
                // The block is told the room left here and that of a full page. A null first part
                // means nothing fits here, and the block then moves on whole.
                auto [first, rest] = block->split(m_context, {m_available - m_y, m_available});
                if (first) {
                    place(first, first->layout(m_context, Constraints::loose(m_width)).height());
                    if (rest)
                        queue.push_front(rest);
                    startPage();
                    continue;
                }
            }
            // On an empty page a fresh one would not help; without this check the block would be
            // put back for ever.
            if (current().blocks.empty())
                throw PdfLayoutError(QStringLiteral(
                    "A block of the document is taller than a page and cannot be split."));
            queue.push_front(block);
            startPage();
        }
    }

private:
    LaidOutPage& current() { return m_pages.back(); }

    // The first call keeps the number passed in; later calls count up. Header and footer are
    // measured for each page because builders may vary by number. A sheet 842 high with margins of
    // 40, a header of 30 and a footer of 20 leaves 712.
    void startPage() {
        if (m_started)
            ++m_pageNumber;
        m_started = true;
        LaidOutPage page;
        page.flow = &m_flow;
        page.sheet = m_sheet;
        page.headerHeight = measure(m_flow.header, m_context, m_pageNumber, m_width);
        const double footer = measure(m_flow.footer, m_context, m_pageNumber, m_width);
        m_available = m_sheet.height() - m_flow.margins.top() - m_flow.margins.bottom() -
                      page.headerHeight - footer;
        if (m_available <= 0.0)
            throw PdfLayoutError(
                QStringLiteral("The page header and footer leave no room for content."));
        m_pages.push_back(std::move(page));
        m_y = 0.0;
    }

    void place(const WidgetPtr& block, double height) {
        current().blocks.push_back({block, m_y});
        m_y += height;
    }

    const MultiPage& m_flow;
    LayoutContext& m_context;
    int m_pageNumber;
    std::vector<LaidOutPage>& m_pages;
    QSizeF m_sheet;
    double m_width = 0.0;
    double m_available = 0.0;
    double m_y = 0.0;
    bool m_started = false;
};

// Carries a failure across threads as a value. Thrown through QtConcurrent, a PdfLayoutError would
// arrive as a QUnhandledException and miss handlers for its own type.
struct BuildOutcome {
    QByteArray bytes;
    std::exception_ptr error;
};

}  // namespace

double contentWidth(const MultiPage& flow) {
    return sheetSize(flow.pageSize).width() - flow.margins.left() - flow.margins.right();
}

// Must subtract the same parts as FlowLayout::startPage(), or blocks sized with it would not fit.
// The result may be zero or negative; only the layout rejects that.
double contentHeight(const MultiPage& flow, LayoutContext& context, int pageNumber) {
    const double width = contentWidth(flow);
    return sheetSize(flow.pageSize).height() - flow.margins.top() - flow.margins.bottom() -
           measure(flow.header, context, pageNumber, width) -
           measure(flow.footer, context, pageNumber, width);
}

PdfDocument::PdfDocument(PdfInfo info) : m_info(std::move(info)) {}

void PdfDocument::addMultiPage(MultiPage flow) {
    m_flows.push_back(std::move(flow));
}

QByteArray PdfDocument::build() const {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(kDeviceDpi);
    writer.setTitle(m_info.title);
    writer.setCreator(m_info.creator);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    // The first page opens with painter.begin(), so its size has to be set before that.
    if (!m_flows.empty())
        writer.setPageSize(m_flows.front().pageSize);

    // Stage one: lay out every flow into pages.
    std::vector<std::unique_ptr<LayoutContext>> contexts;
    std::vector<LaidOutPage> pages;
    std::vector<LayoutContext*> pageContexts;
    for (const MultiPage& flow : m_flows) {
        // Held by pointer, so the addresses in pageContexts stay valid as this vector grows.
        contexts.push_back(std::make_unique<LayoutContext>(&writer, flow.theme));
        FlowLayout(flow, *contexts.back(), int(pages.size()) + 1, pages).run();
        // Only the new entries are filled: after flows of 3 and 2 pages, entries 0 to 2 hold the
        // first context and 3 to 4 the second.
        pageContexts.resize(pages.size(), contexts.back().get());
    }
    if (pages.empty())
        throw PdfLayoutError(QStringLiteral("The document has no pages."));

    // Stage two: write the pages out.
    const int pageCount = int(pages.size());
    QPainter painter;
    if (!painter.begin(&writer))
        throw PdfWriteError(QStringLiteral("The PDF device could not be opened."));
    std::unique_ptr<PaintContext> paint;
    for (int i = 0; i < pageCount; ++i) {
        const LaidOutPage& page = pages[i];
        const MultiPage& flow = *page.flow;
        LayoutContext& context = *pageContexts[i];
        // Pages of one flow share a paint context; a new one is made when the next flow begins.
        if (!paint || &paint->layout() != &context)
            paint = std::make_unique<PaintContext>(&painter, &context);
        if (i > 0) {
            writer.setPageSize(flow.pageSize);
            if (!writer.newPage())
                throw PdfWriteError(QStringLiteral("A new page could not be started."));
        }
        // scale() multiplies the current transform, so without the reset the second page would be
        // drawn at 1.78 instead of 1.33.
        painter.resetTransform();
        painter.scale(kPointScale, kPointScale);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::LosslessImageRendering, true);
        const PageContext pageContext{i + 1, pageCount};
        const double width = contentWidth(flow);
        if (flow.background) {
            if (WidgetPtr background = flow.background(pageContext)) {
                background->layout(context,
                                   Constraints::tight(page.sheet.width(), page.sheet.height()));
                background->paint(*paint, QPointF(0, 0));
            }
        }
        if (flow.header) {
            if (WidgetPtr header = flow.header(pageContext)) {
                header->layout(context, Constraints::loose(width));
                header->paint(*paint, QPointF(flow.margins.left(), flow.margins.top()));
            }
        }
        const double contentTop = flow.margins.top() + page.headerHeight;
        for (const PlacedBlock& block : page.blocks)
            block.widget->paint(*paint, QPointF(flow.margins.left(), contentTop + block.y));
        if (flow.footer) {
            if (WidgetPtr footer = flow.footer(pageContext)) {
                // The footer hangs from the bottom margin, so its own height is needed to find its
                // top.
                const double height = footer->layout(context, Constraints::loose(width)).height();
                footer->paint(*paint,
                              QPointF(flow.margins.left(),
                                      page.sheet.height() - flow.margins.bottom() - height));
            }
        }
    }
    // Ending the painter writes the closing parts of the PDF, so it must come before the buffer is
    // read.
    if (!painter.end())
        throw PdfWriteError(QStringLiteral("The PDF could not be finished."));
    buffer.close();
    QByteArray bytes = buffer.data();
    if (bytes.isEmpty())
        throw PdfWriteError(QStringLiteral("The PDF writer produced no data."));
    if (!m_info.author.isEmpty()) {
        try {
            bytes = setPdfInfoEntry(bytes, "Author", m_info.author);
        } catch (const std::exception& e) {
            throw PdfWriteError(QString::fromUtf8(e.what()));
        }
    }
    return bytes;
}

// Documents are written here, never on the UI thread. Two at a time is
// plenty for a desktop program and keeps the others' threads free.
QThreadPool* PdfDocument::writerPool() {
    // Created on first use, once even if threads race here, and not deleted, so no destructor
    // waits for its threads at exit.
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool();
        p->setMaxThreadCount(2);
        return p;
    }();
    return pool;
}

QCoro::Task<QByteArray> PdfDocument::save() const {
    // Copied before the first suspension, so the caller may change or destroy the document while
    // the worker builds.
    PdfDocument copy = *this;
    QFuture<BuildOutcome> future = QtConcurrent::run(writerPool(), [copy]() {
        BuildOutcome outcome;
        try {
            outcome.bytes = copy.build();
        } catch (...) {
            outcome.error = std::current_exception();
        }
        return outcome;
    });
    BuildOutcome outcome = co_await future;
    if (outcome.error)
        std::rethrow_exception(outcome.error);
    co_return outcome.bytes;
}

}  // namespace dorvane::platform::pdf
