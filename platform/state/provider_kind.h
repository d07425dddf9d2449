#pragma once

#include "platform/state/async_value.h"
#include "platform/state/provider_container.h"

namespace dorvane::platform::detail {

// What every kind of provider shares: how it computes (`Create`), the
// element that holds its state in a container, and overriding how it
// computes for one container.
template <typename Element, typename Create>
class ProviderKind : public ProviderBase {
public:
    ProviderKind(QString name, Create create)
        : ProviderBase(std::move(name)), m_create(std::move(create)) {}

    std::unique_ptr<ElementBase> createElement(ProviderContainer& container) const override {
        return std::make_unique<Element>(container, *this, m_create);
    }
    Override overrideWith(Create create) const {
        return Override(this, [this, create](ProviderContainer& container) {
            return std::make_unique<Element>(container, *this, create);
        });
    }

private:
    Create m_create;
};

// The kinds whose state is an AsyncValue of T (streams, futures,
// asynchronous notifiers): they can also be awaited for their data.
template <typename Element, typename Create, typename T>
class AsyncProviderKind : public ProviderKind<Element, Create> {
public:
    using DataType = T;
    using Value = AsyncValue<T>;
    using ProviderKind<Element, Create>::ProviderKind;

    static AsyncValue<T> readFrom(Element& element) { return element.state(); }
};

}  // namespace dorvane::platform::detail
