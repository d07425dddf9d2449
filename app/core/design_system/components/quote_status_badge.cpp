/*
 * Turns a quote status into a badge by joining a localised word with a fixed icon and pair of
 * colours. refresh() does the joining and passes the result to the base badge; it runs once in the
 * constructor and again on each LocaleChange. The status never changes after construction, so only
 * the word can differ between runs.
 */
#include "app/core/design_system/components/quote_status_badge.h"

#include <QEvent>

#include "app/core/localization/app_localizations.h"

namespace dorvane::app {

// The base starts with empty text and colours; refresh() fills them in before the constructor
// returns.
QuoteStatusBadge::QuoteStatusBadge(QuoteStatus status, QWidget* parent)
    : AppBadge(QString(), QColor(), QColor(), QString(), parent), m_status(status) {
    setObjectName(QStringLiteral("quote-status-badge"));
    refresh();
}

// Static and free of language, so the look can be had without a badge. The switch has no default,
// which lets a compiler warn when a new status lacks a case.
QuoteStatusBadge::Look QuoteStatusBadge::lookOf(QuoteStatus status) {
    switch (status) {
        case QuoteStatus::draft:
            return {QStringLiteral("edit"), QColor(0x60756E), QColor(0xEAF3EF)};
        case QuoteStatus::sent:
            return {QStringLiteral("send"), QColor(0x0E7490), QColor(0xECFEFF)};
        case QuoteStatus::viewed:
            return {QStringLiteral("visibility"), QColor(0x6941C6), QColor(0xF4F3FF)};
        case QuoteStatus::accepted:
            return {QStringLiteral("check_circle_outline"), QColor(0x15803D), QColor(0xF0FDF4)};
        case QuoteStatus::rejected:
            return {QStringLiteral("highlight_off"), QColor(0xB42318), QColor(0xFEF3F2)};
        case QuoteStatus::expired:
            return {QStringLiteral("schedule"), QColor(0xB54708), QColor(0xFFFAEB)};
        case QuoteStatus::cancelled:
            // Shares its colours with draft; only the icon and the word tell the two apart.
            return {QStringLiteral("block"), QColor(0x60756E), QColor(0xEAF3EF)};
    }
    // Reached only by a value outside the enum; the call ends at once because draft has its own
    // case.
    return lookOf(QuoteStatus::draft);
}

void QuoteStatusBadge::refresh() {
    const AppLocalizations& l = AppLocalizations::of(this);
    // Stays empty for a value outside the enum, which would then show the draft look without a
    // word.
    QString label;
    switch (m_status) {
        case QuoteStatus::draft:
            label = l.quoteStatusDraft();
            break;
        case QuoteStatus::sent:
            label = l.quoteStatusSent();
            break;
        case QuoteStatus::viewed:
            label = l.quoteStatusViewed();
            break;
        case QuoteStatus::accepted:
            label = l.quoteStatusAccepted();
            break;
        case QuoteStatus::rejected:
            label = l.quoteStatusRejected();
            break;
        case QuoteStatus::expired:
            label = l.quoteStatusExpired();
            break;
        case QuoteStatus::cancelled:
            label = l.quoteStatusCancelled();
            break;
    }
    // For sent this gives the "send" icon in 0x0E7490 on 0xECFEFF, next to the word chosen above.
    const Look look = lookOf(m_status);
    set(label, look.foreground, look.background, look.icon);
}

void QuoteStatusBadge::changeEvent(QEvent* event) {
    AppBadge::changeEvent(event);
    // Placed under the app root, or the language changed: its word follows.
    if (event->type() == QEvent::LocaleChange)
        refresh();
}

}  // namespace dorvane::app
