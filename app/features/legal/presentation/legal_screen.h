#pragma once

#include <QWidget>

#include "app/features/legal/domain/legal_document.h"

class QToolButton;

namespace dorvane::app {

// The privacy policy or the terms of use, in Turkish, the same for every
// user: a bar with the name, the name as a heading, the date, the numbered
// sections and the support address.
class LegalScreen : public QWidget {
    Q_OBJECT
public:
    explicit LegalScreen(LegalDocument document, QWidget* parent = nullptr);

    LegalDocument document() const { return m_document; }

protected:
    bool event(QEvent* event) override;

private:
    void updateBack();

    LegalDocument m_document;
    QToolButton* m_back = nullptr;
};

}  // namespace dorvane::app
