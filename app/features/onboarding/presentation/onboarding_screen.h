#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVariantAnimation;

namespace dorvane::app {

class AppButton;
class AppIconLabel;

// One page of the introduction: an icon, a title and a text.
class OnboardingPage : public QWidget {
    Q_OBJECT
public:
    OnboardingPage(const QString& icon, QWidget* parent = nullptr);

    void setTexts(const QString& title, const QString& text);
    QString title() const;
    QString text() const;
    // Puts the texts into the page's labels, from now on. Until a page is
    // turned to, its labels stay empty: the stack measures every page, and
    // measuring wrapped text was most of what building this screen cost
    // before its first frame.
    void fill();

private:
    AppIconLabel* m_icon;
    QLabel* m_title;
    QLabel* m_text;
    QString m_titleText;
    QString m_bodyText;
    bool m_filled = false;
};

// The four dots under the pages: the current one long and in the primary
// colour, the others short; a change slides over 200 ms.
class OnboardingDots : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAnimationMs = 200;

    explicit OnboardingDots(int count, QWidget* parent = nullptr);
    void setCurrent(int index);
    int current() const { return m_current; }
    // The width a dot is drawn with now.
    double dotWidth(int index) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_count;
    int m_current = 0;
    int m_previous = 0;
    double m_progress = 1;
    QVariantAnimation* m_animation;
};

// The introduction before the first sign-in: four pages the user swipes
// through, "Geç" and the start button, both of which store that it was seen.
class OnboardingScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPageCount = 4;

    explicit OnboardingScreen(QWidget* parent = nullptr);

    int currentPage() const;
    void showPage(int index);
    OnboardingPage* page(int index) const;
    // Stores that onboarding was seen (without waiting), then goes back to
    // the screen that opened it, or to "/".
    void finish();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void retranslate();
    void updateBack();
    void updateBackIcon();
    void refreshIcons();

    QToolButton* m_back = nullptr;
    QPushButton* m_skip = nullptr;
    QStackedWidget* m_pages = nullptr;
    OnboardingDots* m_dots = nullptr;
    AppButton* m_start = nullptr;
    int m_dragStartX = -1;
};

}  // namespace dorvane::app
