#pragma once

#include <QFont>
#include <QLabel>
#include <QList>
#include <QMargins>
#include <QSize>
#include <QString>
#include <utility>

namespace dorvane::app {

// The design system's text label: a QLabel that remembers the height it
// answered for each width while nothing that decides it has changed.
//
// Layouts ask a word-wrapped label for its height many times while a screen
// is built and shown: on every pass, at the widths of the minimum size as
// well as the real one, and for each page of a stacked widget. QLabel lays
// its text out anew for every question, so a screen of a few paragraphs
// shaped them some hundred times before its first frame.
class AppLabel : public QLabel {
    Q_OBJECT
public:
    explicit AppLabel(QWidget* parent = nullptr);

    int heightForWidth(int width) const override;

protected:
    // The height the text takes at `width`, measured afresh: QLabel's own
    // answer unless a label lays its text out itself.
    virtual int measureHeightForWidth(int width) const;
    // For a label whose height depends on more than QLabel's own inputs:
    // that something changed.
    void forgetHeights() { m_heights.clear(); }
    void changeEvent(QEvent* event) override;

private:
    // Everything QLabel's own answer depends on for a plain text.
    struct Inputs {
        QString text;
        QFont font;
        QMargins contents;
        int margin = 0;
        int indent = 0;
        int frameWidth = 0;
        Qt::Alignment alignment;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        QSize minimum;
        const QWidget* buddy = nullptr;
        bool operator==(const Inputs& other) const;
    };
    Inputs inputs() const;
    // A label that shows rich text, a picture or a movie keeps QLabel's
    // answer as it is.
    bool remembers() const;

    mutable Inputs m_inputs;
    mutable QList<std::pair<int, int>> m_heights;  // width, height
};

}  // namespace dorvane::app
