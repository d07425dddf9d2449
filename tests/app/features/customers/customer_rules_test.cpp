/*
 * Checks the customer rules that need no database: form validation and record building, messages
 * for failed saves, list search and row text, and the figures drawn from a customer's quotes. Most
 * tests walk a table of inputs and expected results. The form tests follow the path from typed
 * input to stored record and back, and the search tests pass typed text through query preparation
 * before matching.
 */
#include <gtest/gtest.h>

#include "app/core/domain/organization.h"
#include "app/features/customers/domain/customer_form.h"
#include "app/features/customers/domain/customer_quote_figures.h"
#include "app/features/customers/domain/customer_save_errors.h"
#include "app/features/customers/domain/customer_search.h"

using namespace dorvane::app;

namespace {

// The other fields stay empty, which also shows that validation does not require them.
CustomerFormInput withNameAndEmail(const QString& name, const QString& email) {
    CustomerFormInput input;
    input.name = name;
    input.email = email;
    return input;
}

Organization organization(const QString& countryCode) {
    Organization org;
    org.id = QStringLiteral("org-1");
    org.countryCode = countryCode;
    return org;
}

}  // namespace

TEST(CustomerFormTest, ValidatesOnlyTheNameAndTheEmail) {
    using E = CustomerFieldError;
    // An unset optional means that no error is expected for that field.
    struct Case {
        const char* name;
        const char* email;
        std::optional<E> nameError;
        std::optional<E> emailError;
    };
    // The email is optional. Once trimmed, a value that is not empty only needs an @ somewhere, so
    // "@" alone passes and "ayse.acar.com" fails. The last row has both fields wrong and expects
    // both errors at once.
    const Case cases[] = {
        {"Acar Ltd", "", std::nullopt, std::nullopt},
        {"", "", E::required, std::nullopt},
        {"   \t ", "", E::required, std::nullopt},
        {"  Acar  ", "   ", std::nullopt, std::nullopt},  // blanks only: stored empty
        {"Acar", "ayse@", std::nullopt, std::nullopt},    // "@" as the last character
        {"Acar", "@", std::nullopt, std::nullopt},
        {"Acar", " ayse@acar.com.tr ", std::nullopt, std::nullopt},
        {"Acar", "ayse.acar.com", std::nullopt, E::invalidEmail},
        {"", "ayse", E::required, E::invalidEmail},
    };
    for (const Case& c : cases) {
        const CustomerFormErrors errors = validateCustomerForm(
            withNameAndEmail(QString::fromUtf8(c.name), QString::fromUtf8(c.email)));
        EXPECT_EQ(errors.name, c.nameError) << c.name << " / " << c.email;
        EXPECT_EQ(errors.email, c.emailError) << c.name << " / " << c.email;
        EXPECT_EQ(errors.isValid(), !c.nameError && !c.emailError);
    }
}

TEST(CustomerFormTest, CountryCodeComesFromTheOrganisationTrimmedAndUpperCased) {
    // The length is judged after trimming: " d " leaves one character and falls back to TR, just
    // as an empty code does. Longer codes are not cut, so "usa" stays USA.
    const std::pair<const char*, const char*> cases[] = {
        {"tr ", "TR"}, {" de", "DE"}, {"Gb\t", "GB"}, {"usa", "USA"},
        {"", "TR"},    {"   ", "TR"}, {"d", "TR"},    {" d ", "TR"},
    };
    for (const auto& [stored, expected] : cases)
        EXPECT_EQ(customerCountryCode(QString::fromUtf8(stored)), QString::fromUtf8(expected))
            << '"' << stored << '"';
}

TEST(CustomerFormTest, BuildsTheTrimmedRecordWithTheOrganisationsCode) {
    // Only the outer whitespace goes: the line break inside the address survives, and the email
    // keeps its capitals.
    CustomerFormInput input{QStringLiteral("  Acar Ltd "),           QStringLiteral(" Ayşe Acar"),
                            QStringLiteral("  Ayse@Acar.COM "),      QStringLiteral(" +90 555 "),
                            QStringLiteral("\n Bağdat Cad.\n12 \n"), QStringLiteral(" Not ")};
    // An existing customer of another country takes the organisation's code.
    const Customer built = buildCustomer(input, QStringLiteral("c-9"), organization("de "));
    EXPECT_EQ(built,
              (Customer{"c-9", "org-1", "Acar Ltd", QString::fromUtf8("Ayşe Acar"), "Ayse@Acar.COM",
                        "+90 555", QString::fromUtf8("Bağdat Cad.\n12"), "DE", "Not"}));
    // A null id passes through unchanged, which leaves the record marked as not yet saved, and an
    // organisation without a code gives TR.
    EXPECT_EQ(buildCustomer(input, QString(), organization("")).id, QString());
    EXPECT_EQ(buildCustomer(input, QString(), organization("")).countryCode, "TR");

    Customer existing{"c-1", "org-1", "A", "B", "c@d", "1", "Adres", "FR", "N"};
    // Only the six editable fields come back. Id, organisation and country are not part of the
    // input, which is why buildCustomer takes the id and the organisation separately.
    EXPECT_EQ(CustomerFormInput::of(existing),
              (CustomerFormInput{"A", "B", "c@d", "1", "Adres", "N"}));
    EXPECT_EQ(CustomerFormInput::of(std::nullopt), CustomerFormInput());
}

TEST(CustomerSaveErrorsTest, DatabaseCodesMapToTheirMessages) {
    // Codes without a message of their own are quoted inside the general text, so an empty code
    // leaves empty brackets.
    const std::pair<const char*, const char*> cases[] = {
        {"permission-denied",
         "Müşteri kaydı güvenlik doğrulamasından geçmedi. Lütfen tekrar deneyin."},
        {"unavailable", "Sunucuya ulaşılamıyor. Bağlantınızı kontrol edip tekrar deneyin."},
        {"unauthenticated", "Oturumunuz sona ermiş. Yeniden giriş yapıp tekrar deneyin."},
        {"not-found", "Müşteri kaydedilemedi (not-found). Lütfen tekrar deneyin."},
        // Compared exactly: another case is another code.
        {"UNAVAILABLE", "Müşteri kaydedilemedi (UNAVAILABLE). Lütfen tekrar deneyin."},
        {"", "Müşteri kaydedilemedi (). Lütfen tekrar deneyin."},
    };
    for (const auto& [code, message] : cases)
        EXPECT_EQ(firebaseSaveError(QString::fromUtf8(code)), QString::fromUtf8(message)) << code;
}

TEST(CustomerSaveErrorsTest, OtherFailuresAreReadByTheirText) {
    // The caller supplies this text, and it must come back unchanged when no rule fits, even for
    // an empty failure text.
    const QString generic = QStringLiteral("Something went wrong. Please try again.");
    const QString denied = QString::fromUtf8(
        "Müşteri kaydı için yetkiniz bulunmuyor. Oturumu yenileyip tekrar deneyin.");
    const QString offline = QString::fromUtf8(
        "Bağlantı kurulamadı. İnternet bağlantınızı kontrol edip tekrar deneyin.");
    // The text is searched without regard to case. In the second row both rules fit and
    // "unavailable" stands first in the text, yet the permission message wins: the order of the
    // rules decides, not the position of the words.
    const std::pair<const char*, QString> cases[] = {
        {"PERMISSION-DENIED: no", denied},
        // The first rule that fits wins.
        {"unavailable after permission-denied", denied},
        {"Service Unavailable", offline},
        {"Network is unreachable", offline},
        {"No active organisation.", generic},
        {"", generic},
    };
    for (const auto& [text, message] : cases)
        EXPECT_EQ(customerSaveError(QString::fromUtf8(text), generic), message) << text;
}

TEST(CustomerSearchTest, MatchesNameContactAndEmailJoinedWithBlanks) {
    const Customer acar{"1",
                        "o",
                        QString::fromUtf8("Acar Yapı"),
                        QString::fromUtf8("Ayşe Kaya"),
                        "ayse@acar.com",
                        "",
                        "",
                        "TR",
                        ""};
    const Customer bare{"2", "o", "Demir", "", "", "", "", "TR", ""};
    const std::pair<const char*, bool> cases[] = {
        {"", true},           {"   ", true},
        {"acar", true},       {"  ACAR ", true},  // any case, trimmed
        {"YAPI", false},       // no Turkish rules: I lowers to a dotted i, not to ı
        {"yapı ayşe", true},   // end of the name, blank, start of the contact
        {"kaya ayse@", true},  // contact to e-mail
        {"yapıayşe", false},   // the fields are kept apart by one blank
        {"telefon", false},   {"acar.com", true},
    };
    for (const auto& [typed, matches] : cases) {
        // The typed text is trimmed and lower-cased here, once, and the matcher receives the
        // prepared query.
        const QString query = customerSearchQuery(QString::fromUtf8(typed));
        EXPECT_EQ(customerMatches(acar, query), matches) << '"' << typed << '"';
    }
    EXPECT_EQ(customerSearchQuery(QStringLiteral("  İSTANBUL ")),
              QString::fromUtf8("i\u0307stanbul"));
    // An empty query keeps the whole list, so clearing the search box shows every customer again.
    EXPECT_EQ(matchingCustomers({acar, bare}, QString()).size(), 2);
    EXPECT_EQ(matchingCustomers({acar, bare}, QStringLiteral("dem")), QList<Customer>{bare});
}

TEST(CustomerSearchTest, RowSubtitleLeavesOutEmptyParts) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"Ayşe", "ayse@acar.com", "Ayşe • ayse@acar.com"},
        {"Ayşe", "", "Ayşe"},
        {"", "ayse@acar.com", "ayse@acar.com"},
        {"", "", ""},
    };
    // The separator appears only when both parts have text, so a single part stands without a
    // stray dot.
    for (const auto& [contact, email, line] : cases) {
        Customer c;
        c.contactName = QString::fromUtf8(contact);
        c.email = QString::fromUtf8(email);
        EXPECT_EQ(customerRowSubtitle(c), QString::fromUtf8(line));
    }
}

namespace {

// The number doubles as the id, so a quote in a result can be traced by its number alone.
Quote quoteOf(const QString& customerId, const QString& number, QuoteStatus status, qint64 total,
              const QString& currency = QStringLiteral("TRY")) {
    Quote q;
    q.id = number;
    q.customerId = customerId;
    q.number = number;
    q.status = status;
    q.currency = currency;
    q.totals.totalMinor = total;
    return q;
}

}  // namespace

TEST(CustomerQuoteFiguresTest, CountsAcceptedAndTotalFromTheCustomersQuotes) {
    // Newest first, as the live list gives them; five of c-1 among others.
    const QList<Quote> quotes{
        quoteOf("c-1", "Q-7", QuoteStatus::accepted, 120000, "EUR"),
        quoteOf("c-2", "Q-6", QuoteStatus::accepted, 999999),
        quoteOf("c-1", "Q-5", QuoteStatus::rejected, 5000),
        quoteOf("c-1", "Q-4", QuoteStatus::accepted, 30000),
        quoteOf("c-1", "Q-3", QuoteStatus::cancelled, 250),
        quoteOf("", "Q-2", QuoteStatus::draft, 77),
        quoteOf("c-1", "Q-1", QuoteStatus::sent, 1),
    };
    // The quote with an empty customer id and the one of c-2 must not count. For c-1 the sum is
    // 155251 minor units, rejected, cancelled and sent quotes included, while only Q-7 and Q-4
    // count as accepted.
    const CustomerQuoteFigures figures = customerQuoteFigures("c-1", quotes);
    EXPECT_EQ(figures.count, 5);
    EXPECT_EQ(figures.accepted, 2);
    // Every status is summed; the currency is the newest quote's, and the
    // TRY amounts are added to it as they are.
    EXPECT_EQ(figures.total, (Money{120000 + 5000 + 30000 + 250 + 1, "EUR"}));
    // The recent list stops at four and keeps the order of the input, so the fifth quote, Q-1, is
    // left out although it is counted above.
    QStringList recent;
    for (const Quote& q : figures.recent())
        recent << q.number;
    EXPECT_EQ(recent, (QStringList{"Q-7", "Q-5", "Q-4", "Q-3"}));

    const CustomerQuoteFigures single = customerQuoteFigures("c-2", quotes);
    EXPECT_EQ(single.recent().size(), 1);
    EXPECT_EQ(single.total, (Money{999999, "TRY"}));

    // Without quotes there is no newest one to take a currency from, so the zero total falls back
    // to TRY.
    const CustomerQuoteFigures none = customerQuoteFigures("c-3", quotes);
    EXPECT_EQ(none.count, 0);
    EXPECT_EQ(none.accepted, 0);
    EXPECT_EQ(none.total, (Money{0, "TRY"}));
    EXPECT_TRUE(none.recent().isEmpty());
}
