#include <gtest/gtest.h>

#include <QDir>
#include <algorithm>
#include <optional>

#include "app/core/domain/customer.h"
#include "app/core/domain/organization.h"
#include "app/core/domain/quote.h"
#include "app/core/domain/service_form.h"
#include "app/core/pdf/pdf_asset_fonts.h"
#include "app/core/pdf/pdf_quote_service.h"
#include "app/core/pdf/pdf_service_form_service.h"
#include "tests/support/app_world.h"
#include "tests/support/pdf_read_back.h"
#include "tests/support/pdf_samples.h"
#include "tests/support/test_support.h"

using namespace dorvane;
using namespace dorvane::app;
using test::PdfReadBack;

namespace {

class PdfTallText : public ::testing::Test {
protected:
    void SetUp() override {
        PdfAssetFonts::setAssetsFolder(test::binDir() + QStringLiteral("/data/assets"));
    }

    static QByteArray serviceForm(const ServiceForm& form) {
        return test::await(PdfServiceFormService::generate(
            test::pdfCustomer(), form, true, QStringLiteral("en"), test::pdfOrganization()));
    }

    static QByteArray quote(const Quote& quote) {
        return test::await(PdfQuoteService::generate(
            test::pdfCustomer(), true, QStringLiteral("en"), test::pdfOrganization(), quote));
    }
};

using PdfServiceFormTallText = PdfTallText;
using PdfQuoteTallText = PdfTallText;

// A checklist as technicians write it: one short line per step. Its length
// says little about its height: 80 steps stay under one text block's 900
// characters and still fill more than a page. Lines of nine characters with
// their line break make the blocks of 900 end at a line's end.
QString checklist(int steps, const QString& word = QStringLiteral("Step")) {
    QStringList lines;
    for (int i = 1; i <= steps; ++i)
        lines << QStringLiteral("%1 %2").arg(word).arg(i, 3, 10, QLatin1Char('0'));
    return lines.join(QLatin1Char('\n'));
}

// The document's lines that are steps of a checklist, in reading order.
QStringList printedSteps(const QByteArray& bytes, const QString& word = QStringLiteral("Step")) {
    QStringList steps;
    for (const QString& line : PdfReadBack(bytes).allText().split(QLatin1Char('\n'))) {
        if (line.trimmed().startsWith(word + QLatin1Char(' ')))
            steps << line.trimmed();
    }
    return steps;
}

// The pages as pictures in build/screenshots/pdf/<name>-<page>.png, to be
// looked at for text running out of its box.
void savePages(const QByteArray& bytes, const QString& name) {
    const PdfReadBack pdf(bytes);
    const QString folder = test::screenshotsDir() + QStringLiteral("/pdf");
    QDir().mkpath(folder);
    for (int page = 0; page < pdf.pageCount(); ++page) {
        EXPECT_TRUE(pdf.render(page, 100).save(
            folder + QStringLiteral("/%1-%2.png").arg(name).arg(page + 1)))
            << name.toStdString() << " " << page;
    }
}

// The document `build` makes, or nothing, the test failed, when it makes none.
template <typename Build>
std::optional<QByteArray> made(Build build) {
    try {
        return build();
    } catch (const std::exception& e) {
        ADD_FAILURE() << "no document: " << e.what();
        return std::nullopt;
    }
}

bool containsRun(const QStringList& lines, const QStringList& run) {
    for (qsizetype i = 0; i + run.size() <= lines.size(); ++i)
        if (lines.mid(i, run.size()) == run)
            return true;
    return false;
}

}  // namespace

TEST_F(PdfServiceFormTallText, AChecklistOfManyShortLinesStillMakesADocument) {
    struct Field {
        const char* name;
        void (*apply)(ServiceForm&, const QString&);
    };
    const Field fields[] = {
        {"workPerformed", [](ServiceForm& f, const QString& t) { f.workPerformed = t; }},
        {"faultDescription", [](ServiceForm& f, const QString& t) { f.faultDescription = t; }},
        {"notes", [](ServiceForm& f, const QString& t) { f.notes = t; }},
    };
    // One block taller than a page, and several blocks each taller than one.
    for (const int steps : {80, 250}) {
        const QString text = checklist(steps);
        for (const Field& field : fields) {
            SCOPED_TRACE(testing::Message() << field.name << ", " << steps << " steps");
            ServiceForm form = test::pdfServiceForm({});
            form.workPerformed = QStringLiteral("Done.");
            field.apply(form, text);
            const std::optional<QByteArray> bytes = made([&] { return serviceForm(form); });
            if (!bytes)
                continue;
            // Every step once, in order, none cut off or repeated.
            EXPECT_EQ(printedSteps(*bytes), text.split(QLatin1Char('\n')));
            if (steps == 250 && field.name == std::string("workPerformed"))
                savePages(*bytes, QStringLiteral("service-form-checklist"));
        }
    }
}

TEST_F(PdfQuoteTallText, ChecklistNotesAndTermsStillMakeADocument) {
    struct Case {
        const char* name;
        QString notes, terms;
    };
    const Case cases[] = {
        {"long notes", checklist(250, QStringLiteral("Note")), QStringLiteral("Cash.")},
        {"long terms", QStringLiteral("Thanks."), checklist(250, QStringLiteral("Term"))},
        {"both a page long", checklist(80, QStringLiteral("Note")),
         checklist(80, QStringLiteral("Term"))},
        {"both short yet tall", checklist(55, QStringLiteral("Note")),
         checklist(55, QStringLiteral("Term"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Quote q = test::pdfQuote({test::pdfItem(QStringLiteral("Tile"), 1000, 100)});
        q.notes = c.notes;
        q.paymentTerms = c.terms;
        const std::optional<QByteArray> bytes = made([&] { return quote(q); });
        if (!bytes)
            continue;
        if (c.notes.size() == c.terms.size())
            savePages(*bytes, QStringLiteral("quote-checklists-%1").arg(c.notes.size()));
        // Every line of each checklist is printed, in order.
        for (const QString& word : {QStringLiteral("Note"), QStringLiteral("Term")}) {
            const QString body = word == QStringLiteral("Note") ? c.notes : c.terms;
            if (body.startsWith(word)) {
                EXPECT_TRUE(containsRun(printedSteps(*bytes, word), body.split(QLatin1Char('\n'))))
                    << word.toStdString();
            }
        }
    }
}

TEST_F(PdfServiceFormTallText, ALongApproverNameStaysInsideItsBox) {
    QStringList names;
    for (int i = 0; i < 20; ++i)
        names << QStringLiteral("Approver%1 Surname%1").arg(i);
    const QString longName = names.join(QStringLiteral(", "));
    struct Case {
        const char* name;
        QString approver, technician;
    };
    const Case cases[] = {
        {"long approver", longName, QStringLiteral("Mehmet Usta")},
        {"long technician", QStringLiteral("Ayşe Yılmaz"), longName},
    };
    ServiceForm shortNames = test::pdfServiceForm({});
    shortNames.customerApprovalName = QStringLiteral("Ayşe Yılmaz");
    const PdfReadBack reference(serviceForm(shortNames));
    const auto labelTop = [](const std::vector<test::PdfTextBox>& boxes, const QString& word) {
        const auto found = std::find_if(boxes.begin(), boxes.end(),
                                        [&](const test::PdfTextBox& b) { return b.text == word; });
        return found == boxes.end() ? -1.0 : found->box.top();
    };
    // The height from a box's title to its signing line's label: fixed by
    // the box, whatever the name.
    const auto titleToLine = [&](const std::vector<test::PdfTextBox>& boxes, const char* title,
                                 const char* label) {
        return labelTop(boxes, QString::fromUtf8(label)) -
               labelTop(boxes, QString::fromUtf8(title));
    };
    const std::vector<test::PdfTextBox> referenceBoxes =
        reference.textBoxes(reference.pageCount() - 1);
    const double customerBox = titleToLine(referenceBoxes, "Approval", "Name");
    const double companyBox = titleToLine(referenceBoxes, "Representative", "Stamp");
    ASSERT_GT(customerBox, 60);
    ASSERT_NEAR(customerBox, companyBox, 0.5);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServiceForm form = test::pdfServiceForm({});
        form.customerApprovalName = c.approver;
        form.technicianName = c.technician;
        const QByteArray bytes = serviceForm(form);
        savePages(bytes,
                  QStringLiteral("service-form-") + QString::fromUtf8(c.name).replace(' ', '-'));
        const PdfReadBack pdf(bytes);
        ASSERT_TRUE(pdf.isValid());
        const std::vector<test::PdfTextBox> boxes = pdf.textBoxes(pdf.pageCount() - 1);
        // Both signing lines stay at the bottom of their boxes, level with
        // each other, and the long name ends above its line.
        EXPECT_NEAR(titleToLine(boxes, "Approval", "Name"), customerBox, 0.5);
        EXPECT_NEAR(titleToLine(boxes, "Representative", "Stamp"), companyBox, 0.5);
        EXPECT_NEAR(labelTop(boxes, QStringLiteral("Name")),
                    labelTop(boxes, QStringLiteral("Stamp")), 0.5);
        // The technician's name is also printed in the form card, above.
        const double titles = std::min(labelTop(boxes, QStringLiteral("Approval")),
                                       labelTop(boxes, QStringLiteral("Representative")));
        double nameTop = 1e9, nameBottom = 0;
        for (const test::PdfTextBox& b : boxes) {
            if (b.box.top() > titles && (b.text.startsWith(QStringLiteral("Approver")) ||
                                         b.text.startsWith(QStringLiteral("Surname")))) {
                nameTop = std::min(nameTop, b.box.top());
                nameBottom = std::max(nameBottom, b.box.bottom());
            }
        }
        EXPECT_LT(nameTop, nameBottom) << "the name is printed";
        EXPECT_LT(nameBottom, labelTop(boxes, QStringLiteral("Name")) - 8)
            << "the name runs over its signing line";
    }
}
