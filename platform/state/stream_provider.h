#pragma once

#include "platform/async/stream.h"
#include "platform/state/async_element.h"
#include "platform/state/provider_kind.h"

namespace dorvane::platform {

namespace detail {

template <typename T>
class StreamElement : public AsyncElement<T> {
public:
    using Create = std::function<Stream<T>(Ref)>;

    StreamElement(ProviderContainer& container, const ProviderBase& provider, Create create)
        : AsyncElement<T>(container, provider), m_create(std::move(create)) {}

protected:
    using Reason = typename ElementBase::Reason;

    void build(Reason reason) override {
        this->setLoading(reason);
        const auto run = this->currentRun();
        Stream<T> stream;
        try {
            stream = m_create(Ref(run));
        } catch (...) {
            this->setError(std::current_exception());
            return;
        }
        auto subscription = std::make_shared<Subscription>();
        Ref(run).onDispose([subscription] { subscription->cancel(); });
        *subscription = stream.listen(
            [this, run](const T& value) {
                if (run->current)
                    this->setState(AsyncValue<T>::data(value));
            },
            [this, run](std::exception_ptr error) {
                if (run->current)
                    this->setError(error);
            });
        if (!run->current)
            subscription->cancel();  // discarded while subscribing
    }

private:
    Create m_create;
};

}  // namespace detail

// A live stream: on first use it subscribes to the stream it computes, and
// its state takes each event as data (an error event as the error, keeping
// the data before it). When a watched provider changes or it is
// invalidated, the old subscription is closed before the new stream is
// computed and subscribed.
template <typename T>
class StreamProvider
    : public detail::AsyncProviderKind<detail::StreamElement<T>, std::function<Stream<T>(Ref)>, T> {
public:
    using Element = detail::StreamElement<T>;
    using detail::AsyncProviderKind<Element, typename Element::Create, T>::AsyncProviderKind;
};

}  // namespace dorvane::platform
