#pragma once

#include <qcorotask.h>
#include <QString>
#include <QWidget>
#include <optional>

class QComboBox;
class QLabel;

namespace dorvane::platform {
class PlacedWatcher;
class ProviderContainer;
}  // namespace dorvane::platform

namespace dorvane::app {

class AppButton;
class AppFormField;

// The form on which a signed-in account without an organisation creates
// one: company name, contact person, phone, address, country and currency.
// It fills itself from the account's registration data once, creates the
// organisation, lets the provider graph read it and goes to the dashboard.
// Labels follow the language; its error messages are Turkish.
class CompanySetupScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxFormWidth = 640;
    static constexpr int kFailureMs = 4000;

    explicit CompanySetupScreen(QWidget* parent = nullptr);

    // Reads the registration data into the form (once, when first placed).
    QCoro::Task<void> prefillRegistrationDetails();
    // Validates, creates the organisation and goes to the dashboard.
    QCoro::Task<void> save();

    bool isLoading() const { return m_loading; }
    bool isSaving() const { return m_saving; }
    QString country() const { return m_country; }
    QString currency() const { return m_currency; }

protected:
    void changeEvent(QEvent* event) override;

private:
    platform::ProviderContainer* container() const;
    void retranslate();
    void updateButton();
    void showChoices();
    void setLoading(bool loading);
    void setSaving(bool saving);

    platform::PlacedWatcher* m_watch = nullptr;
    QLabel* m_title;
    AppFormField* m_name;
    AppFormField* m_contact;
    AppFormField* m_phone;
    AppFormField* m_address;
    QLabel* m_countryLabel;
    QComboBox* m_countryBox;
    QLabel* m_currencyLabel;
    QComboBox* m_currencyBox;
    AppButton* m_button;
    QString m_country = QStringLiteral("TR");
    QString m_currency = QStringLiteral("TRY");
    bool m_loading = true;
    bool m_saving = false;
    bool m_prefillStarted = false;
};

}  // namespace dorvane::app
