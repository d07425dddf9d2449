/*
 * Builds a whole legal page once, in the constructor: a bar with the back button, and under it a
 * scroll area holding the heading, the date line, the numbered sections and the contact line. The
 * texts come from the domain functions for the document passed in, and nothing rebuilds them
 * later. Only the back button changes afterwards: event() watches for moments when its colour or
 * the route stack may differ and has updateBack() set its icon and visibility anew.
 */
#include "app/features/legal/presentation/legal_screen.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_text.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/theme/app_theme.h"
#include "build_settings.h"
#include "platform/router/router.h"

namespace dorvane::app {

namespace {

// Long texts wrap to the column's width, and the reader can select them with the mouse, for
// example to copy the support address.
QLabel* wrapped(const QString& text, TextRole role, QWidget* parent) {
    QLabel* label = makeLabel(text, role, parent);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

LegalScreen::LegalScreen(LegalDocument document, QWidget* parent)
    : QWidget(parent), m_document(document) {
    setObjectName(QStringLiteral("LegalScreen"));
    setAutoFillBackground(true);
    const QString title = legalDocumentTitle(document);
    const QString support = QString::fromUtf8(build::kSupportEmail);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* bar = new QWidget(this);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 8, 20, 8);
    barRow->setSpacing(8);
    m_back = new QToolButton(bar);
    m_back->setObjectName(QStringLiteral("legal-back"));
    m_back->setToolTip(QStringLiteral("Geri"));
    m_back->setIconSize(QSize(24, 24));
    // The router is looked up at each click rather than kept, so the button follows the place the
    // screen has then; with no router the click does nothing.
    connect(m_back, &QToolButton::clicked, this, [this] {
        runAction([this] {
            if (auto* router = platform::Router::maybeOf(this))
                router->pop();
        });
    });
    barRow->addWidget(m_back);
    QLabel* barTitle = makeLabel(title, TextRole::titleLarge, bar);
    barTitle->setObjectName(QStringLiteral("legal-bar-title"));
    barRow->addWidget(barTitle, 1);
    outer->addWidget(bar);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made without a parent: the scroll area takes ownership in setWidget(), which comes only
    // after the page has its layout, as Qt requires for the page to show.
    auto* page = new QWidget;
    auto* pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(24, 16, 24, 40);
    auto* content = new QWidget(page);
    content->setObjectName(QStringLiteral("legal-content"));
    content->setMaximumWidth(880);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    QLabel* heading = wrapped(title, TextRole::headlineMedium, content);
    heading->setObjectName(QStringLiteral("legal-heading"));
    QFont headingFont = heading->font();
    headingFont.setWeight(QFont::Bold);
    heading->setFont(headingFont);
    column->addWidget(heading);
    QLabel* updated = wrapped(legalDocumentUpdatedLine(), TextRole::bodySmall, content);
    updated->setObjectName(QStringLiteral("legal-updated"));
    column->addWidget(updated);
    column->addSpacing(16);
    const QList<LegalSection> sections = legalSections(document, support);
    // Headings and object names both count from 1, so sections[0] becomes legal-section-title-1
    // and legal-section-body-1.
    for (int i = 0; i < sections.size(); ++i) {
        QLabel* sectionTitle =
            wrapped(legalSectionHeading(i + 1, sections[i]), TextRole::titleMedium, content);
        sectionTitle->setObjectName(QStringLiteral("legal-section-title-%1").arg(i + 1));
        QFont titleFont = sectionTitle->font();
        titleFont.setWeight(QFont::Bold);
        sectionTitle->setFont(titleFont);
        column->addWidget(sectionTitle);
        QLabel* body = wrapped(sections[i].body, TextRole::bodyLarge, content);
        body->setObjectName(QStringLiteral("legal-section-body-%1").arg(i + 1));
        column->addWidget(body);
        column->addSpacing(14);
    }
    auto* divider = new QFrame(content);
    divider->setProperty("divider", true);
    divider->setFixedHeight(1);
    column->addWidget(divider);
    column->addSpacing(8);
    QLabel* contact =
        wrapped(QStringLiteral("Sorularınız için: ") + support, TextRole::bodyMedium, content);
    contact->setObjectName(QStringLiteral("legal-contact"));
    column->addWidget(contact);
    // At most 880 wide, centred: the content takes nearly all the room the
    // two stretches leave.
    auto* centred = new QHBoxLayout;
    // In a page 1280 wide the margins leave 1232: the content stops at 880 and the stretches take
    // about 176 on each side. At 600 wide, 552 are left and the content gets about 551 of them.
    centred->addStretch(1);
    centred->addWidget(content, 1000);
    centred->addStretch(1);
    pageColumn->addLayout(centred);
    // Takes the spare height of a tall window, so a short document stays at the top.
    pageColumn->addStretch(1);
    scroll->setWidget(page);
    outer->addWidget(scroll, 1);
    updateBack();
}

bool LegalScreen::event(QEvent* event) {
    // A new parent can bring another router, a new showing can find another stack, and a palette
    // change would leave the old ink colour in the icon, which is made with a fixed colour.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show ||
        event->type() == QEvent::PaletteChange) {
        updateBack();
    }
    return QWidget::event(event);
}

void LegalScreen::updateBack() {
    m_back->setIcon(
        AppIcons::icon(QStringLiteral("arrow_back"), AppTheme::current().palette.ink, 24));
    // The usual back action: only when there is a page to go back to.
    const auto* router = platform::Router::maybeOf(this);
    m_back->setVisible(router && router->canPop());
}

}  // namespace dorvane::app
