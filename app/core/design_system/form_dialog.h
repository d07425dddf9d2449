#pragma once

#include <QString>

#include "app/core/design_system/app_overlay.h"

class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace dorvane::app {

class AppButton;
class AppIconLabel;

// The frame of the dialogs that add or change a record: a dark green
// header band (a leading picture, the title and subtitle, a close button),
// the form's sections in a scrolling column, a banner for the error of the
// last save, and below a divider the Cancel and (twice as wide) Save
// buttons. It keeps 12 from the window's edges and takes at most `maxWidth`
// and 92 % of the window's height. Esc, a click outside, the close button
// and Cancel close it without a result; while it saves, the close button
// and Cancel are disabled and Save shows its spinner.
class FormDialog : public AppOverlay {
    Q_OBJECT
public:
    struct Texts {
        QString title;
        QString subtitle;
        QString cancel;  // also the close button's tooltip
        QString save;
    };

    static constexpr int kEdgeMargin = 12;
    static constexpr int kHeaderPictureSize = 52;

    // Pictures for the header band: an icon in a light box, and a picture
    // (an avatar) on a white backdrop of its own size.
    static QWidget* headerIcon(const QString& icon);
    static QWidget* headerBackdrop(QWidget* picture);
    static constexpr double kMaxHeightFraction = 0.92;

    bool isSaving() const { return m_saving; }
    QString bannerText() const;

    AppButton* saveButton() const { return m_save; }
    AppButton* cancelButton() const { return m_cancel; }
    QToolButton* closeButton() const { return m_close; }
    QScrollArea* formArea() const { return m_scroll; }

protected:
    FormDialog(QWidget* anchor, int maxWidth, const QString& objectName);

    // Fills the frame; `leading` stands first in the header band. The
    // subclass adds its sections, then calls open().
    void buildFrame(QWidget* leading, const Texts& texts);
    void addSection(QWidget* section);

    void setSaving(bool saving);
    // Shows the banner with `text`; an empty text hides it.
    void setBannerText(const QString& text);

    // Save was pressed while not saving.
    virtual void onSave() = 0;

    void layoutPanel() override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    void styleBanner();

    int m_maxWidth;
    bool m_saving = false;
    QScrollArea* m_scroll = nullptr;
    QVBoxLayout* m_sections = nullptr;
    QWidget* m_banner = nullptr;
    QLabel* m_bannerText = nullptr;
    AppIconLabel* m_bannerIcon = nullptr;
    QToolButton* m_close = nullptr;
    AppButton* m_cancel = nullptr;
    AppButton* m_save = nullptr;
};

}  // namespace dorvane::app
