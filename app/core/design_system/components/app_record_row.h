#pragma once

#include <QString>
#include <functional>

#include "app/core/design_system/components/app_card.h"

namespace dorvane::app {

// One record of a workspace list as a tappable card: the record's avatar,
// its name, an optional badge, one line of details cut with an ellipsis,
// an optional figure at the end and a chevron.
class AppRecordRow : public AppCard {
    Q_OBJECT
public:
    struct Content {
        QString name;      // also the avatar's
        QString subtitle;  // may be empty: the line stays, empty
        QString badge;     // none when empty
        QString trailing;  // none when empty
    };

    static constexpr int kAvatarSize = 44;

    AppRecordRow(const Content& content, std::function<void()> onTap, QWidget* parent = nullptr);

    const Content& content() const { return m_content; }

private:
    Content m_content;
};

}  // namespace dorvane::app
