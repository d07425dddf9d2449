#pragma once

#include <QString>
#include <QUrlQuery>
#include <any>
#include <stdexcept>

class QWidget;

namespace dorvane::platform {

// What a route's page is built from: where the navigation went and the
// record handed along with it.
struct RouteState {
    QString location;  // path and query, as navigated to
    QString path;      // the matched path
    QUrlQuery query;
    std::any extra;

    // The query parameter's value; the empty text when it is absent.
    QString queryParameter(const QString& name) const {
        return query.queryItemValue(name, QUrl::FullyDecoded);
    }
    // The extra as T; nothing when there is none or it is of another type.
    template <typename T>
    const T* extraAs() const {
        return std::any_cast<T>(&extra);
    }
};

// Raised by a page builder that cannot build its page from the navigation
// (a required extra missing); the router shows its error page instead.
class RouteError : public std::runtime_error {
public:
    explicit RouteError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// Overlays and other widgets placed outside the page tree name the widget
// they belong to with this property (a QObject*), so lookups of the nearest
// navigator or router from inside them continue at that widget.
inline constexpr const char* kAnchorProperty = "dorvaneAnchor";

// The widget's parent, or for a widget with an anchor, the anchor.
QWidget* logicalParentOf(const QWidget* widget);

}  // namespace dorvane::platform
