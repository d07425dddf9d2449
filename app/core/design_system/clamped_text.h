#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include "app/core/design_system/app_label.h"

namespace dorvane::app {

// `text` wrapped at `width` into at most `maxLines` lines, the last one cut
// with an ellipsis when text is left over.
QStringList clampText(const QString& text, const QFont& font, int width, int maxLines);

// A plain-text label of at most `maxLines` wrapped lines, cut with an
// ellipsis. Its height for each width is remembered, as AppLabel does, until
// the full text, font, margins or style change.
class ClampedLabel : public AppLabel {
    Q_OBJECT
public:
    ClampedLabel(const QString& text, int maxLines, QWidget* parent = nullptr);

    const QString& fullText() const { return m_text; }
    void setFullText(const QString& text);

    bool hasHeightForWidth() const override { return true; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    int measureHeightForWidth(int width) const override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();

    QString m_text;
    int m_maxLines;
};

}  // namespace dorvane::app
