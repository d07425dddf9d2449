#pragma once

#include <qcorotask.h>

#include "platform/state/async_element.h"

namespace dorvane::platform {

namespace detail {

// Runs one computation of a future to its end and publishes its result
// while the run is still the element's current one. A discarded run is not
// stopped (its remaining work still happens); its result is ignored.
template <typename T, typename Create>
QCoro::Task<void> driveFuture(AsyncElement<T>* element, std::shared_ptr<RunState> run,
                              Create create) {
    AsyncValue<T> result;
    try {
        result = AsyncValue<T>::data(co_await create(Ref(run)));
    } catch (...) {
        result = AsyncValue<T>::error(std::current_exception());
    }
    if (!run->current) co_return;
    if (result.status() == AsyncValue<T>::Status::Error) {
        element->setError(result.error());
    } else {
        element->setState(std::move(result));
    }
}

}  // namespace detail

// An asynchronous computation whose state holds its result; it runs again
// when a watched provider changes or when it is invalidated.
template <typename T>
class FutureProvider : public ProviderBase {
public:
    using DataType = T;
    using Value = AsyncValue<T>;
    using Create = std::function<QCoro::Task<T>(Ref)>;

    class Element : public detail::AsyncElement<T> {
    public:
        Element(ProviderContainer& container, const ProviderBase& provider, Create create)
            : detail::AsyncElement<T>(container, provider), m_create(std::move(create)) {}

    protected:
        using Reason = typename detail::ElementBase::Reason;

        void build(Reason reason) override {
            this->setLoading(reason);
            detail::driveFuture<T>(this, this->currentRun(), m_create);
        }

    private:
        Create m_create;
    };

    FutureProvider(QString name, Create create)
        : ProviderBase(std::move(name)), m_create(std::move(create)) {}

    std::unique_ptr<detail::ElementBase> createElement(ProviderContainer& container) const override {
        return std::make_unique<Element>(container, *this, m_create);
    }
    Override overrideWith(Create create) const {
        return Override(this, [this, create](ProviderContainer& container) {
            return std::make_unique<Element>(container, *this, create);
        });
    }

    static AsyncValue<T> readFrom(Element& element) { return element.state(); }

private:
    Create m_create;
};

}  // namespace dorvane::platform
