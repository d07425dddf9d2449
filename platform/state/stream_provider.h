#pragma once

#include "platform/async/stream.h"
#include "platform/state/async_element.h"

namespace dorvane::platform {

// A live stream: on first use it subscribes to the stream it computes, and
// its state takes each event as data (an error event as the error, keeping
// the data before it). When a watched provider changes or it is
// invalidated, the old subscription is closed before the new stream is
// computed and subscribed.
template <typename T>
class StreamProvider : public ProviderBase {
public:
    using DataType = T;
    using Value = AsyncValue<T>;
    using Create = std::function<Stream<T>(Ref)>;

    class Element : public detail::AsyncElement<T> {
    public:
        Element(ProviderContainer& container, const ProviderBase& provider, Create create)
            : detail::AsyncElement<T>(container, provider), m_create(std::move(create)) {}

    protected:
        using Reason = typename detail::ElementBase::Reason;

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
                    if (run->current) this->setState(AsyncValue<T>::data(value));
                },
                [this, run](std::exception_ptr error) {
                    if (run->current) this->setError(error);
                });
            if (!run->current) subscription->cancel();  // discarded while subscribing
        }

    private:
        Create m_create;
    };

    StreamProvider(QString name, Create create)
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
