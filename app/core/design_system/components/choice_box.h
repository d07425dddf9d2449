#pragma once

#include <QComboBox>

namespace dorvane::app {

// A drop-down list that shows an arrow at its end, so that it reads as a
// choice and not as a plain field.
class ChoiceBox : public QComboBox {
    Q_OBJECT
public:
    explicit ChoiceBox(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace dorvane::app
