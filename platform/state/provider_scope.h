#pragma once

#include <QObject>

namespace dorvane::platform {

class ProviderContainer;

// Ties a provider container to a widget tree: the root widget gets a scope,
// and every widget below it finds the container through its parents.
class ProviderScope : public QObject {
    Q_OBJECT
public:
    // Makes `container` the one of `root` and everything below it.
    ProviderScope(ProviderContainer& container, QObject* root);

    ProviderContainer& container() const { return *m_container; }

    // The container of the nearest scope at or above `object`; nullptr when
    // there is none (a widget not yet placed in the tree).
    static ProviderContainer* containerOf(const QObject* object);

private:
    ProviderContainer* m_container;
};

}  // namespace dorvane::platform
