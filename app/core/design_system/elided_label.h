#pragma once

#include <QLabel>

namespace dorvane::app {

// One line of plain text cut with an ellipsis when it has less room than
// it needs; its full text stays its text (and its tooltip when cut).
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(const QString& text, QWidget* parent = nullptr);

    // The text as drawn at the current width.
    QString shownText() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

}  // namespace dorvane::app
