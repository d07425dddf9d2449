/*
 * Builds the side panel out of fixed texts and small self-painted widgets. AuthAside stacks a
 * Pill, a heading, a text and one AuthBenefit per entry of a table; each AuthBenefit puts a
 * BenefitIconBox beside two labels. The layouts are filled once in the constructors, and the
 * widgets hold no state that changes later. The two painted classes read the current theme on each
 * paint, so a repaint is enough to pick up new colours.
 */
#include "app/features/auth/presentation/auth_aside.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_text.h"
#include "app/core/theme/app_theme.h"

namespace dorvane::app {

namespace {

// The icon's box: a thin border in the divider colour, the icon in primary.
class BenefitIconBox : public QWidget {
public:
    BenefitIconBox(const QString& icon, QWidget* parent) : QWidget(parent), m_icon(icon) {
        setFixedSize(44, 44);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const AppThemeData& theme = AppTheme::current();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(theme.palette.divider, 1));
        painter.setBrush(theme.palette.surface);
        // Half a pixel in on each side, the 1-pixel border lies on whole pixels instead of being
        // smeared over two: the 44-pixel box is drawn from 0.5 to 43.5.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        AppIcons::paint(painter, m_icon, rect(), 22, theme.colorScheme.primary);
    }

private:
    QString m_icon;
};

// The small rounded label above the heading.
class Pill : public QLabel {
public:
    Pill(const QString& text, QWidget* parent) : QLabel(parent) {
        setTextFormat(Qt::PlainText);
        setText(text);
        applyTextRole(this, TextRole::labelMedium);
        // Read after the role is applied, so that the bold weight and the spacing are added to the
        // font the role left.
        QFont f = font();
        f.setWeight(QFont::Bold);
        f.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
        setFont(f);
        setContentsMargins(12, 6, 12, 6);
        setProperty("role", QStringLiteral("primary"));
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        const AppThemeData& theme = AppTheme::current();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(theme.colorScheme.primary, theme.isDark() ? 0.18 : 0.10));
        // Half the height turns the short ends into half circles: a 28-pixel pill gets a radius of
        // 14.
        const qreal radius = height() / 2.0;
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
        // QLabel opens its own painter on this widget, and a widget takes one active painter at a
        // time; the background also has to be down before the text is drawn over it.
        painter.end();
        QLabel::paintEvent(event);
    }
};

}  // namespace

AuthBenefit::AuthBenefit(const QString& icon, const QString& title, const QString& line,
                         QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    row->addWidget(new BenefitIconBox(icon, this), 0, Qt::AlignTop);
    // Without a parent until addLayout below puts it under the row.
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel* heading = makeLabel(title, TextRole::titleSmall, this);
    QFont bold = heading->font();
    bold.setWeight(QFont::Bold);
    heading->setFont(bold);
    texts->addWidget(heading);
    QLabel* detail = makeLabel(line, TextRole::bodyMedium, this);
    detail->setProperty("muted", true);
    detail->setWordWrap(true);
    texts->addWidget(detail);
    row->addLayout(texts, 1);
}

AuthAside::AuthAside(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AuthAside"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(0);
    column->addWidget(new Pill(QStringLiteral("FİRMANIZA ÖZEL ÇALIŞMA ALANI"), this), 0,
                      Qt::AlignLeft);
    column->addSpacing(20);
    QLabel* heading = makeLabel(QStringLiteral("Tekliflerinizi tek merkezden yönetin."),
                                TextRole::displaySmall, this);
    QFont headingFont = heading->font();
    headingFont.setWeight(QFont::Bold);
    heading->setFont(headingFont);
    heading->setWordWrap(true);
    column->addWidget(heading);
    column->addSpacing(14);
    QLabel* text = makeLabel(
        QStringLiteral("Her firma yalnızca kendi müşterilerine, ürünlerine ve tekliflerine "
                       "erişir. Ekibiniz büyüdüğünde rol bazlı yetkilendirmeye hazırdır."),
        TextRole::bodyLarge, this);
    text->setProperty("muted", true);
    text->setWordWrap(true);
    column->addWidget(text);
    column->addSpacing(28);
    // The titles and lines hold Turkish letters and are decoded as UTF-8 below; the icon names are
    // plain ASCII, for which Latin-1 is enough.
    const struct {
        const char* icon;
        const char* title;
        const char* line;
    } benefits[] = {
        {"apartment", "Bağımsız firma alanı", "Kayıtlar organizasyon kimliğinizle ayrılır."},
        {"shield", "Güvenli erişim", "Veritabanı seviyesinde üyelik kontrolü uygulanır."},
        {"devices", "Her yerden çalışma", "Web ve mobil cihazlarınızda aynı iş akışı."},
    };
    for (const auto& benefit : benefits) {
        column->addWidget(new AuthBenefit(QString::fromLatin1(benefit.icon),
                                          QString::fromUtf8(benefit.title),
                                          QString::fromUtf8(benefit.line), this));
        column->addSpacing(18);
    }
    // Takes up the height left over, so the entries stay together at the top.
    column->addStretch(1);
}

}  // namespace dorvane::app
