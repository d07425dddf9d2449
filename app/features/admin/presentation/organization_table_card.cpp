/*
 * Builds the searchable company table: a toolbar with a title and a search field above rows of
 * seven cells. The constructor sets up the columns and the toolbar once; setOrganizations turns
 * records, figures and a time zone into cells and hands the whole set to the base class. Typed
 * text leaves through the constructor's callback, and no filtering happens here: the card passes
 * on the list it is given, in the order given.
 */
#include "app/features/admin/presentation/organization_table_card.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/design_system/wrap_layout.h"
#include "app/features/admin/domain/admin_formats.h"
#include "app/features/admin/presentation/console_table.h"

namespace dorvane::app {

namespace {

// organizationRow returns its cells in this same order and nothing but position ties the two
// together, so a column added, removed or moved here needs the same change there.
QList<ConsoleColumn> organizationColumns() {
    return {{QStringLiteral("Firma"), 230},         {QStringLiteral("Yetkili / İletişim"), 220},
            {QStringLiteral("Adres / Bölge"), 240}, {QStringLiteral("Teklif"), 90},
            {QStringLiteral("Servis formu"), 120},  {QStringLiteral("Teklif hacmi"), 130},
            {QStringLiteral("Kayıt tarihi"), 130}};
}

QList<ConsoleCell> organizationRow(const AdminOrganization& organization,
                                   const AdminFigures& figures, const QTimeZone& zone) {
    // Looked up once because two cells use it; an empty result counts as "no e-mail" in both.
    const QString email = ownerEmail(organization, figures.usersById);

    ConsoleCell company;
    company.kind = ConsoleCell::Kind::avatar;
    company.letter = organizationInitial(organization.name);
    company.primary = organization.name;
    company.bold = true;
    // Without an e-mail the contact's name stands under the company name; if that is empty too,
    // the second line is blank.
    company.secondary = email.isEmpty() ? organization.contactName : email;

    ConsoleCell contact;
    contact.primary = organization.contactName.isEmpty() ? QStringLiteral("Yetkili belirtilmemiş")
                                                         : organization.contactName;
    contact.bold = true;
    QStringList reach;
    if (!organization.phone.isEmpty())
        reach << organization.phone;
    if (!email.isEmpty())
        reach << email;
    contact.secondary = reach.isEmpty() ? QStringLiteral("İletişim bilgisi yok")
                                        : reach.join(QStringLiteral(" • "));
    contact.secondaryLines = 2;

    ConsoleCell address;
    address.primary = organization.address.isEmpty() ? QStringLiteral("Adres belirtilmemiş")
                                                     : organization.address;
    address.primaryLines = 2;
    address.secondary = organization.countryCode + QStringLiteral(" • ") + organization.currency;

    // The last four columns need just a first line, so the cell's other fields keep their
    // defaults.
    auto plain = [](const QString& text) {
        ConsoleCell cell;
        cell.primary = text;
        return cell;
    };
    // The counts and the volume are looked up by organisation id; the time zone matters to the
    // registration date alone.
    return {company,
            contact,
            address,
            plain(formatAdminCount(figures.quoteCount(organization.id))),
            plain(formatAdminCount(figures.serviceFormCount(organization.id))),
            plain(formatAdminVolume(figures.quoteVolumeOf(organization.id))),
            plain(formatAdminDate(organization.createdAt, zone))};
}

}  // namespace

OrganizationTableCard::OrganizationTableCard(std::function<void(const QString&)> onSearchChanged,
                                             QWidget* parent)
    : ConsoleTableCard(organizationColumns(), 72, QStringLiteral("search"),
                       QStringLiteral("Filtrelere uygun firma bulunamadı."), parent) {
    setObjectName(QStringLiteral("admin-organization-table"));
    table()->setObjectName(QStringLiteral("admin-organization-rows"));
    emptyState()->setObjectName(QStringLiteral("admin-organization-empty"));

    // The toolbar: the title block and the search, wrapping when short.
    auto* toolbar = new QWidget(this);
    auto* wrap = new WrapLayout(toolbar, 12);
    wrap->setContentsMargins(20, 18, 20, 18);
    auto* titleBlock = new QWidget(toolbar);
    auto* titleRow = new QHBoxLayout(titleBlock);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(12);
    titleRow->addWidget(
        new IconTile(QStringLiteral("corporate_fare"), console::kAccent, 40, 22, titleBlock));
    titleRow->addWidget(
        console::label(QStringLiteral("Firmalar"), 18, QFont::Bold, console::kDisplay, titleBlock));
    wrap->addWidget(titleBlock);
    m_search = new QLineEdit(toolbar);
    m_search->setObjectName(QStringLiteral("admin-organization-search"));
    m_search->setPlaceholderText(QStringLiteral("Firma, kişi veya e-posta ara"));
    m_search->setAccessibleName(QStringLiteral("Firma, kişi veya e-posta ara"));
    m_search->setFixedWidth(250);
    m_search->setStyleSheet(QStringLiteral("QLineEdit { padding: 8px 10px; min-height: 22px; }"));
    m_search->addAction(AppIcons::icon(QStringLiteral("search"), console::kMuted, 20),
                        QLineEdit::LeadingPosition);
    // textChanged also fires when code sets or clears the text, so such a change reaches the
    // callback just as typing does. The callback is moved into the connection, which then owns it.
    // The inner lambda refers to the text and the callback by reference, so it has to run before
    // this handler returns.
    connect(m_search, &QLineEdit::textChanged, this,
            [onSearchChanged = std::move(onSearchChanged)](const QString& text) {
                runAction([&] { onSearchChanged(text); });
            });
    wrap->addWidget(m_search);
    headerArea()->addWidget(toolbar);
}

// Builds every row anew on each call, without comparing against the previous ones; an empty list
// hands over zero rows.
void OrganizationTableCard::setOrganizations(const QList<AdminOrganization>& organizations,
                                             const AdminFigures& figures, const QTimeZone& zone) {
    QList<QList<ConsoleCell>> rows;
    rows.reserve(organizations.size());
    for (const AdminOrganization& organization : organizations)
        rows.append(organizationRow(organization, figures, zone));
    showRows(std::move(rows));
}

}  // namespace dorvane::app
