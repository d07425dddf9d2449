/*
 * Builds and runs the common frame of form dialogs inside the panel that AppOverlay provides. A
 * subclass calls buildFrame() first, since it creates the widgets the other methods use, then adds
 * its sections and opens the dialog. Pressing Save reaches the subclass through onSave(); it
 * reports back with setSaving() and setBannerText(). The form area passes on the height of its
 * content, and layoutPanel() limits the panel to the room in the overlay, beyond which the form
 * scrolls.
 */
#include "app/core/design_system/form_dialog.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_text.h"
#include "app/core/design_system/components/app_button.h"
#include "app/core/theme/app_theme.h"

namespace dorvane::app {

namespace {

// These do not follow the theme: buildFrame() puts white texts and a white close icon on the band
// in light and dark alike.
const QColor kBandStart(0x06, 0x4E, 0x3B);
const QColor kBandEnd(0x0F, 0x9F, 0x75);

// The header band: the dark green gradient, its top corners rounded with
// the dialog's.
class HeaderBand : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal r = AppThemeData::kDialogRadius;
        const QRectF box(rect());
        QPainterPath path;
        path.moveTo(box.left(), box.bottom() + 1);
        path.lineTo(box.left(), box.top() + r);
        // Qt counts angles anticlockwise from three o'clock, so starting at 180 and sweeping -90
        // goes clockwise from the left edge to the top. The second arc turns from the top to the
        // right edge in the same way; the bottom corners stay square.
        path.arcTo(QRectF(box.left(), box.top(), 2 * r, 2 * r), 180, -90);
        path.lineTo(box.right() + 1 - r, box.top());
        path.arcTo(QRectF(box.right() + 1 - 2 * r, box.top(), 2 * r, 2 * r), 90, -90);
        path.lineTo(box.right() + 1, box.bottom() + 1);
        path.closeSubpath();
        QLinearGradient gradient(box.topLeft(), box.bottomRight());
        gradient.setColorAt(0, kBandStart);
        gradient.setColorAt(1, kBandEnd);
        painter.fillPath(path, gradient);
    }
};

// A rounded box in the header band: white behind a picture, or a light
// tint behind a white icon.
class HeaderPictureBox : public QWidget {
public:
    // An empty icon leaves just the filled box, which headerBackdrop() uses to hold a picture as a
    // child widget.
    HeaderPictureBox(QColor fill, QString icon) : m_fill(fill), m_icon(std::move(icon)) {
        setFixedSize(FormDialog::kHeaderPictureSize, FormDialog::kHeaderPictureSize);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_fill);
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
        if (!m_icon.isEmpty())
            AppIcons::paint(painter, m_icon, QRectF(rect()), 28, Qt::white);
    }

private:
    QColor m_fill;
    QString m_icon;
};

// A scrolling column that asks for the height of its content, so that the
// dialog is as tall as its form until the window's limit.
class FittingScrollArea : public QScrollArea {
public:
    explicit FittingScrollArea(QWidget* parent) : QScrollArea(parent) {}

    void watch(QWidget* content) { content->installEventFilter(this); }

    bool hasHeightForWidth() const override { return true; }
    // The content gets the width less the frame on both sides, and the frame is added back to its
    // height. Content with wrapping texts answers for that width; other content falls back on its
    // size hint.
    int heightForWidth(int width) const override {
        const QWidget* content = widget();
        if (!content)
            return 0;
        const int inner = width - 2 * frameWidth();
        const int height = content->hasHeightForWidth() ? content->heightForWidth(inner)
                                                        : content->sizeHint().height();
        return height + 2 * frameWidth();
    }
    QSize sizeHint() const override {
        const QWidget* content = widget();
        const QSize hint = content ? content->sizeHint() : QSize();
        return QSize(hint.width(), heightForWidth(hint.width()));
    }
    // Lets the layout squeeze the form down to 80 high when the panel reaches its limit; the
    // content then scrolls instead of pushing the buttons out.
    QSize minimumSizeHint() const override { return QSize(0, 80); }

protected:
    // updateGeometry() makes the panel's layout ask for the height again. The event still goes on
    // to the base class, which has its own use for it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A field's message or a section coming or going changes the
        // height the dialog asks for.
        if (watched == widget() && event->type() == QEvent::LayoutRequest)
            updateGeometry();
        return QScrollArea::eventFilter(watched, event);
    }
};

}  // namespace

QWidget* FormDialog::headerIcon(const QString& icon) {
    // An alpha of 40 out of 255 makes the white about 16 % opaque, so the green band shows
    // through.
    auto* box = new HeaderPictureBox(QColor(255, 255, 255, 40), icon);
    box->setObjectName(QStringLiteral("dialog-header-icon"));
    return box;
}

// Adding the picture to the layout makes it a child of the box, so it is deleted with the box. The
// box itself has no parent until buildFrame() puts it in the band.
QWidget* FormDialog::headerBackdrop(QWidget* picture) {
    auto* box = new HeaderPictureBox(Qt::white, QString());
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picture, 0, Qt::AlignCenter);
    return box;
}

FormDialog::FormDialog(QWidget* anchor, int maxWidth, const QString& objectName)
    : AppOverlay(anchor, true), m_maxWidth(maxWidth) {
    setObjectName(objectName);
    m_panel->setObjectName(QStringLiteral("dialog-panel"));
}

// Call this once, before addSection(), setSaving(), setBannerText() or bannerText(): they use the
// widgets made here without checking for null. The order in which parts join the column is their
// order from top to bottom.
void FormDialog::buildFrame(QWidget* leading, const Texts& texts) {
    auto* column = new QVBoxLayout(m_panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* band = new HeaderBand(m_panel);
    band->setObjectName(QStringLiteral("dialog-header"));
    auto* bandRow = new QHBoxLayout(band);
    bandRow->setContentsMargins(20, 20, 12, 20);
    bandRow->setSpacing(16);
    if (leading) {
        leading->setParent(band);
        bandRow->addWidget(leading, 0, Qt::AlignVCenter);
    }
    auto* headings = new QVBoxLayout;
    headings->setSpacing(4);
    QLabel* title = makeLabel(texts.title, TextRole::titleLarge, band);
    title->setObjectName(QStringLiteral("dialog-title"));
    title->setWordWrap(true);
    title->setStyleSheet(QStringLiteral("color: white;"));
    headings->addWidget(title);
    QLabel* subtitle = makeLabel(texts.subtitle, TextRole::bodySmall, band);
    subtitle->setObjectName(QStringLiteral("dialog-subtitle"));
    subtitle->setWordWrap(true);
    subtitle->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 215);"));
    headings->addWidget(subtitle);
    bandRow->addLayout(headings, 1);
    m_close = new QToolButton(band);
    m_close->setObjectName(QStringLiteral("dialog-close"));
    m_close->setIcon(AppIcons::icon(QStringLiteral("close"), Qt::white, 22));
    m_close->setIconSize(QSize(22, 22));
    m_close->setToolTip(texts.cancel);
    m_close->setAccessibleName(texts.cancel);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setStyleSheet(
        QStringLiteral("QToolButton:hover { background: rgba(255, 255, 255, 36); }"));
    connect(m_close, &QToolButton::clicked, this, [this] { close(); });
    bandRow->addWidget(m_close, 0, Qt::AlignTop);
    column->addWidget(band);

    // The local pointer keeps the derived type, which watch() needs; m_scroll knows it just as a
    // QScrollArea.
    auto* scroll = new FittingScrollArea(m_panel);
    m_scroll = scroll;
    m_scroll->setObjectName(QStringLiteral("dialog-form"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    m_sections = new QVBoxLayout(content);
    m_sections->setContentsMargins(20, 20, 20, 20);
    m_sections->setSpacing(16);
    // The content has its layout before it is handed over, as QScrollArea asks; sections added
    // later then show up in it. The scroll area owns the content from here on.
    m_scroll->setWidget(content);
    scroll->watch(content);
    // The form alone has a stretch factor, so it takes the spare height while the band, banner and
    // buttons keep theirs.
    column->addWidget(m_scroll, 1);

    m_banner = new QWidget(m_panel);
    m_banner->setObjectName(QStringLiteral("dialog-error"));
    // Has the plain widget paint the background that styleBanner() sets through its style sheet.
    m_banner->setAttribute(Qt::WA_StyledBackground, true);
    auto* bannerRow = new QHBoxLayout(m_banner);
    bannerRow->setContentsMargins(20, 12, 20, 12);
    bannerRow->setSpacing(12);
    m_bannerIcon = new AppIconLabel(QStringLiteral("error_outline"), 20, m_banner);
    bannerRow->addWidget(m_bannerIcon, 0, Qt::AlignTop);
    m_bannerText = makeLabel(QString(), TextRole::bodyMedium, m_banner);
    m_bannerText->setObjectName(QStringLiteral("dialog-error-text"));
    m_bannerText->setWordWrap(true);
    bannerRow->addWidget(m_bannerText, 1);
    styleBanner();
    m_banner->hide();
    column->addWidget(m_banner);

    auto* divider = new QFrame(m_panel);
    divider->setProperty("divider", true);
    divider->setFixedHeight(1);
    column->addWidget(divider);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(20, 16, 20, 16);
    bar->setSpacing(12);
    // The style sheet gives buttons a least width of their own, which a
    // layout takes over what the label needs: Cancel's third of a narrow bar
    // would cut "Abbrechen". In a box that takes the button's size hint as
    // its least width, Cancel keeps its label whole and Save, the wider
    // one, gives up the room.
    auto* cancelBox = new QWidget(m_panel);
    auto* cancelLayout = new QHBoxLayout(cancelBox);
    cancelLayout->setContentsMargins(0, 0, 0, 0);
    cancelBox->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    m_cancel = new AppButton(
        texts.cancel, [this] { close(); }, QString(), false, true, cancelBox);
    m_cancel->setObjectName(QStringLiteral("dialog-cancel"));
    cancelLayout->addWidget(m_cancel);
    m_save = new AppButton(
        texts.save,
        [this] {
            // setSaving() itself disables just Cancel and the close button, so this check keeps a
            // second press from starting another save.
            if (!m_saving)
                onSave();
        },
        QStringLiteral("check"), false, false, m_panel);
    m_save->setObjectName(QStringLiteral("dialog-save"));
    bar->addWidget(cancelBox, 1);
    // In a panel 400 wide the margins and the gap leave 348, shared 116 to 232 as long as both
    // labels fit.
    bar->addWidget(m_save, 2);
    column->addLayout(bar);
}

void FormDialog::styleBanner() {
    const ColorScheme& scheme = AppTheme::current().colorScheme;
    // The selector keeps the background on the banner itself; without it the icon and the text
    // would inherit the rule. It matches the object name set in buildFrame(), so the two must
    // change together.
    m_banner->setStyleSheet(
        QStringLiteral("#dialog-error { background: %1; }").arg(cssColor(scheme.errorContainer)));
    m_bannerIcon->setColor(scheme.onErrorContainer);
    m_bannerText->setStyleSheet(
        QStringLiteral("color: %1;").arg(cssColor(scheme.onErrorContainer)));
}

// A palette change can arrive before buildFrame() has run, hence the check for a banner. The
// colours are written into the style sheets as text, so they have to be set anew.
bool FormDialog::event(QEvent* event) {
    // The desktop may turn dark while the dialog is open.
    if (event->type() == QEvent::PaletteChange && m_banner)
        styleBanner();
    return AppOverlay::event(event);
}

void FormDialog::addSection(QWidget* section) {
    m_sections->addWidget(section);
}

void FormDialog::setSaving(bool saving) {
    m_saving = saving;
    m_save->setLoading(saving);
    m_cancel->setEnabled(!saving);
    m_close->setEnabled(!saving);
}

void FormDialog::setBannerText(const QString& text) {
    m_bannerText->setText(text);
    // A hidden banner takes no room in the column, so the form gets its height back.
    m_banner->setVisible(!text.isEmpty());
}

QString FormDialog::bannerText() const {
    // isVisible() is also false while the dialog itself is not on screen, so a text set before it
    // opens reads as empty until then.
    return m_banner->isVisible() ? m_bannerText->text() : QString();
}

void FormDialog::layoutPanel() {
    const QRect area = rect().adjusted(kEdgeMargin, kEdgeMargin, -kEdgeMargin, -kEdgeMargin);
    const int width = qMax(0, qMin(m_maxWidth, area.width()));
    // The smaller limit wins: at a height of 800 the margins allow 776 and the fraction 736, so
    // 736 holds; at 200 they allow 176 and 184, so the margins decide. The two meet at 300. An
    // overlay smaller than its margins gives 0 rather than a negative size.
    const int limit = qMin(area.height(), static_cast<int>(height() * kMaxHeightFraction));
    placePanelCentred(width, panelHeightFor(width, qMax(0, limit)));
}

void FormDialog::paintEvent(QPaintEvent* event) {
    // The base class paints first so that the panel lies on top of what it draws.
    AppOverlay::paintEvent(event);
    paintDialogPanel();
}

}  // namespace dorvane::app
