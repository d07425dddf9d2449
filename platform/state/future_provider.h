#pragma once

#include <qcorotask.h>

#include "platform/state/async_element.h"
#include "platform/state/provider_kind.h"

namespace dorvane::platform {

namespace detail {

template <typename T>
class FutureElement : public AsyncElement<T> {
public:
    using Create = std::function<QCoro::Task<T>(Ref)>;

    FutureElement(ProviderContainer& container, const ProviderBase& provider, Create create)
        : AsyncElement<T>(container, provider), m_create(std::move(create)) {}

protected:
    using Reason = typename ElementBase::Reason;

    void build(Reason reason) override {
        this->setLoading(reason);
        drive(this, this->currentRun(), m_create);
    }

private:
    // Runs one computation to its end and publishes its result while the
    // run is still the element's current one. A discarded run is not
    // stopped (its remaining work still happens); its result is ignored.
    static QCoro::Task<void> drive(FutureElement* element, std::shared_ptr<RunState> run,
                                   Create create) {
        AsyncValue<T> result;
        try {
            result = AsyncValue<T>::data(co_await create(Ref(run)));
        } catch (...) {
            result = AsyncValue<T>::error(std::current_exception());
        }
        if (!run->current)
            co_return;
        if (result.status() == AsyncValue<T>::Status::Error) {
            element->setError(result.error());
        } else {
            element->setState(std::move(result));
        }
    }

    Create m_create;
};

}  // namespace detail

// An asynchronous computation whose state holds its result; it runs again
// when a watched provider changes or when it is invalidated.
template <typename T>
class FutureProvider : public detail::AsyncProviderKind<detail::FutureElement<T>,
                                                        std::function<QCoro::Task<T>(Ref)>, T> {
public:
    using Element = detail::FutureElement<T>;
    using detail::AsyncProviderKind<Element, typename Element::Create, T>::AsyncProviderKind;
};

}  // namespace dorvane::platform
