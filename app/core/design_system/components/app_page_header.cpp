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
    QLabel* heading = makeLabel(title, TextRole::headlineMedium, this);
    heading->setObjectName(QStringLiteral("page-title"));
    heading->setWordWrap(true);
    texts->addWidget(heading);
    QLabel* sub = makeLabel(subtitle, TextRole::bodyMedium, this);
    sub->setObjectName(QStringLiteral("page-subtitle"));
    sub->setWordWrap(true);
    sub->setProperty("role", "variant");
    texts->addWidget(sub);
    row->addLayout(texts, 1);
    if (trailing)
        row->addWidget(trailing, 0, Qt::AlignTop);
    row->setAlignment(texts, Qt::AlignTop);
}

}  // namespace dorvane::app
