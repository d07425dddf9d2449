/*
 * Puts a title over a subtitle at the left, with an optional widget at the right, and keeps both
 * labels so that setTexts can change the words in place.
 */
#include "app/core/design_system/components/app_page_header.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/core/design_system/app_text.h"

namespace dorvane::app {

AppPageHeader::AppPageHeader(const QString& title, const QString& subtitle, QWidget* trailing,
                             QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("app-page-header"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    m_title = makeLabel(title, TextRole::headlineMedium, this);
    m_title->setObjectName(QStringLiteral("page-title"));
    m_title->setWordWrap(true);
    texts->addWidget(m_title);
    m_subtitle = makeLabel(subtitle, TextRole::bodyMedium, this);
    m_subtitle->setObjectName(QStringLiteral("page-subtitle"));
    m_subtitle->setWordWrap(true);
    m_subtitle->setProperty("role", "variant");
    texts->addWidget(m_subtitle);
    // The stretch gives the texts the spare width and keeps trailing at the far end.
    row->addLayout(texts, 1);
    if (trailing)
        row->addWidget(trailing, 0, Qt::AlignTop);
    // Must follow addLayout, because the row can align only a layout it already holds. A tall
    // trailing widget then leaves the title at the top.
    row->setAlignment(texts, Qt::AlignTop);
}

void AppPageHeader::setTexts(const QString& title, const QString& subtitle) {
    m_title->setText(title);
    m_subtitle->setText(subtitle);
}

}  // namespace dorvane::app
