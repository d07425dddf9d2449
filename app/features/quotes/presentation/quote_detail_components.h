#pragma once

// The parts of the quote detail, each made from the values it shows; the
// screen makes them again when those change.

#include <QList>
#include <QString>
#include <QTimeZone>
#include <QWidget>
#include <functional>

#include "app/core/design_system/components/app_card.h"
#include "app/core/domain/customer.h"
#include "app/core/domain/quote.h"

class QLabel;
class QPushButton;
class QScrollArea;

namespace dorvane::app {

class AppBadge;
class FitLabel;
class ResponsivePair;

// A card filled with the detail's green diagonal gradient (darker in the
// dark theme) whose texts are white.
class GradientCard : public QWidget {
    Q_OBJECT
public:
    explicit GradientCard(QWidget* parent = nullptr);
    // The gradient's two ends in the current theme.
    static std::pair<QColor, QColor> colors();

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A label and its value at the end; an emphasised row is larger.
class LabelValue : public QWidget {
    Q_OBJECT
public:
    LabelValue(const QString& label, const QString& value, bool emphasised = false,
               QWidget* parent = nullptr);
    QString label() const;
    QString value() const;

private:
    QLabel* m_label;
    FitLabel* m_value;
};

// The summary at the top: number and status, customer, total and the days
// the quote is still valid.
class QuoteHero : public GradientCard {
    Q_OBJECT
public:
    QuoteHero(const Quote& quote, const QString& localeTag, qint64 daysLeft,
              QWidget* parent = nullptr);
    FitLabel* total() const { return m_total; }
    AppBadge* daysBadge() const { return m_days; }

private:
    FitLabel* m_total;
    AppBadge* m_days;
};

// The row of action buttons; edit only when given. Scrolls sideways when it
// does not fit.
class ActionBar : public QWidget {
    Q_OBJECT
public:
    ActionBar(std::function<void()> onEdit, std::function<void()> onPdf,
              std::function<void()> onShare, std::function<void()> onEmail,
              QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QScrollArea* m_scroll = nullptr;
    QWidget* m_row = nullptr;
};

// The customer: the name the quote was saved with, the contact and e-mail
// of the customer record.
class CustomerSection : public AppCard {
    Q_OBJECT
public:
    CustomerSection(const Quote& quote, const Customer& customer, QWidget* parent = nullptr);
};

// Issue date, validity date and the days left.
class DateSection : public AppCard {
    Q_OBJECT
public:
    DateSection(const Quote& quote, const QString& localeTag, qint64 daysLeft,
                const QTimeZone& zone, QWidget* parent = nullptr);
};

// One row per line: name, quantity × price, description and the line's
// amount before discount and tax.
class ItemsSection : public AppCard {
    Q_OBJECT
public:
    ItemsSection(const Quote& quote, const QString& localeTag, QWidget* parent = nullptr);
};

// The stored totals.
class FinancialSummary : public AppCard {
    Q_OBJECT
public:
    FinancialSummary(const Quote& quote, const QString& localeTag, QWidget* parent = nullptr);
};

// The offer to e-mail the quote, in the form for a customer with or
// without an address; its one button runs the send callback either way.
class EmailDeliveryCard : public GradientCard {
    Q_OBJECT
public:
    static constexpr int kSideBySideWidth = 650;

    EmailDeliveryCard(const Customer& customer, const QString& companyName,
                      std::function<void()> onSend, QWidget* parent = nullptr);
    QPushButton* button() const { return m_button; }
    ResponsivePair* pair() const { return m_pair; }

private:
    QPushButton* m_button;
    ResponsivePair* m_pair;
};

// Notes and payment terms, those not empty.
class NotesSection : public AppCard {
    Q_OBJECT
public:
    explicit NotesSection(const Quote& quote, QWidget* parent = nullptr);
};

// The steps the quote's status implies, joined by a line.
class ActivityTimeline : public AppCard {
    Q_OBJECT
public:
    ActivityTimeline(const Quote& quote, const QString& localeTag, const QTimeZone& zone,
                     QWidget* parent = nullptr);
};

// The quote's PDF as a file with a download button.
class QuoteFileCard : public AppCard {
    Q_OBJECT
public:
    QuoteFileCard(const Quote& quote, std::function<void()> onDownload, QWidget* parent = nullptr);
};

}  // namespace dorvane::app
