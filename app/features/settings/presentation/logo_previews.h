#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QWidget>

namespace dorvane::app {

// A framed background for a logo: its colour, the divider-coloured border,
// corners of 18 and 14 px of inner margin around the child.
class LogoSurface : public QWidget {
    Q_OBJECT
public:
    LogoSurface(const QColor& background, QWidget* child, int height, QWidget* parent = nullptr);

    const QColor& background() const { return m_background; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_background;
};

// The dark green behind a logo, standing for the dark quote headers.
inline const QColor kLogoDarkBackground{0x0F, 0x2E, 0x24};

// The stored logo on a white and a dark surface, side by side (130 high).
class LogoPreview : public QWidget {
    Q_OBJECT
public:
    explicit LogoPreview(const QString& logoUrl, QWidget* parent = nullptr);
};

// A freshly prepared logo on a white and a dark surface, one above the
// other (100 high).
class LogoMemoryPreview : public QWidget {
    Q_OBJECT
public:
    explicit LogoMemoryPreview(const QByteArray& png, QWidget* parent = nullptr);
};

// The view of a stored stamp or signature: decoded from an inline address,
// or loaded from its address, fitted inside; the broken-image icon when it
// cannot be shown.
QWidget* buildSignatureImage(const QString& url);

}  // namespace dorvane::app
