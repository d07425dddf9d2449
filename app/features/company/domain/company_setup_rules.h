#pragma once

#include <QList>
#include <QString>
#include <exception>
#include <optional>

namespace dorvane::app {

// The rules of the company set-up form that do not depend on widgets.
namespace company_setup {

struct Choice {
    QString code;
    QString label;  // the same in every language
};

// The countries offered, in order.
const QList<Choice>& countryChoices();
// The currency codes offered, in order; each is shown as its code.
const QStringList& currencyChoices();

// The contact name stored with the new organisation: the typed contact
// person, else the account's display name, else the part of its e-mail
// address before the first "@" (the whole address without one), else
// "Firma yetkilisi".
QString contactName(const QString& typedContact, const std::optional<QString>& displayName,
                    const std::optional<QString>& email);

// The snack bar text of a failed creation, by the database's code for its
// failures and the general text for anything else. Turkish in every
// language.
QString failureMessage(const std::exception_ptr& error);

}  // namespace company_setup

}  // namespace dorvane::app
