#pragma once

#include <QPushButton>
#include <functional>

class QVariantAnimation;

namespace dorvane::app {

// The app's button: filled or outlined, with an optional icon before its
// label. Without an action, or while loading, it is disabled; while loading
// it shows only a small progress indicator.
class AppButton : public QPushButton {
    Q_OBJECT
public:
    AppButton(const QString& label, std::function<void()> onPressed,
              const QString& icon = QString(), bool loading = false, bool outlined = false,
              QWidget* parent = nullptr);

    QString label() const { return m_label; }
    QString iconName() const { return m_icon; }
    bool isLoading() const { return m_loading; }
    bool isOutlined() const { return m_outlined; }

    void setLabel(const QString& label);
    void setIconName(const QString& icon);
    void setOnPressed(std::function<void()> onPressed);
    void setLoading(bool loading);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateState();
    QColor contentColor() const;

    QString m_label;
    QString m_icon;
    std::function<void()> m_onPressed;
    bool m_loading;
    bool m_outlined;
    QVariantAnimation* m_spinner;
    double m_phase = 0.15;
};

}  // namespace dorvane::app
