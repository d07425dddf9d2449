#pragma once

#include <QObject>
#include <qcorotask.h>

#include "platform/state/future_provider.h"

namespace dorvane::platform {

// A controller object that owns a state and offers operations that replace
// it; every replacement reaches the watchers. Operations that await must
// check that the notifier still exists afterwards (QPointer): a notifier is
// replaced when a provider it was made from changes.
template <typename S>
class Notifier : public QObject {
public:
    explicit Notifier(S initial) : m_state(std::move(initial)) {}

    const S& state() const { return m_state; }

protected:
    void setState(S state) {
        m_state = std::move(state);
        if (m_onChange) m_onChange();
    }

private:
    template <typename N, typename T>
    friend class NotifierProvider;

    S m_state;
    std::function<void()> m_onChange;
};

// The provider of a Notifier: made from the providers it watches, made
// anew when one of them changes. Reading it gives the notifier's state.
template <typename N, typename S>
class NotifierProvider : public ProviderBase {
public:
    using Value = S;
    using NotifierType = N;
    using Create = std::function<std::unique_ptr<N>(Ref)>;

    class Element : public detail::ElementBase {
    public:
        Element(ProviderContainer& container, const ProviderBase& provider, Create create)
            : ElementBase(container, provider), m_create(std::move(create)) {}

        N& notifier() const {
            if (m_error) std::rethrow_exception(m_error);
            return *m_notifier;
        }

    protected:
        void build(Reason) override {
            m_notifier.reset();
            m_error = nullptr;
            try {
                m_notifier = m_create(Ref(currentRun()));
                m_notifier->m_onChange = [this] { stateChanged(); };
            } catch (...) {
                m_notifier.reset();
                m_error = std::current_exception();
            }
            stateChanged();
        }

    private:
        Create m_create;
        std::unique_ptr<N> m_notifier;
        std::exception_ptr m_error;
    };

    NotifierProvider(QString name, Create create)
        : ProviderBase(std::move(name)), m_create(std::move(create)) {}

    std::unique_ptr<detail::ElementBase> createElement(ProviderContainer& container) const override {
        return std::make_unique<Element>(container, *this, m_create);
    }
    Override overrideWith(Create create) const {
        return Override(this, [this, create](ProviderContainer& container) {
            return std::make_unique<Element>(container, *this, create);
        });
    }

    static S readFrom(Element& element) { return element.notifier().state(); }
    static N& notifierOf(Element& element) { return element.notifier(); }

private:
    Create m_create;
};

// A controller object whose state is an AsyncValue: `build` computes the
// first value (and runs again on invalidation or a change of what it
// watches); operations replace the state afterwards.
template <typename T>
class AsyncNotifier : public QObject {
public:
    virtual QCoro::Task<T> build(Ref ref) = 0;

    // The current state; loading before the notifier is in a container.
    AsyncValue<T> state() const { return m_element ? m_element->state() : AsyncValue<T>(); }

protected:
    void setState(AsyncValue<T> state) {
        if (m_element) m_element->setState(std::move(state));
    }

private:
    template <typename N, typename U>
    friend class AsyncNotifierProvider;

    detail::AsyncElement<T>* m_element = nullptr;
};

template <typename N, typename T>
class AsyncNotifierProvider : public ProviderBase {
public:
    using DataType = T;
    using Value = AsyncValue<T>;
    using NotifierType = N;
    using Create = std::function<std::unique_ptr<N>()>;

    class Element : public detail::AsyncElement<T> {
    public:
        Element(ProviderContainer& container, const ProviderBase& provider, Create create)
            : detail::AsyncElement<T>(container, provider), m_notifier(create()) {
            m_notifier->m_element = this;
        }

        N& notifier() const { return *m_notifier; }

    protected:
        using Reason = typename detail::ElementBase::Reason;

        void build(Reason reason) override {
            this->setLoading(reason);
            QPointer<N> notifier = m_notifier.get();
            detail::driveFuture<T>(this, this->currentRun(), [notifier](Ref ref) -> QCoro::Task<T> {
                if (!notifier) throw ProviderStateError("The notifier is gone.");
                return notifier->build(std::move(ref));
            });
        }

    private:
        std::unique_ptr<N> m_notifier;
    };

    explicit AsyncNotifierProvider(QString name, Create create = [] { return std::make_unique<N>(); })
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
    static N& notifierOf(Element& element) { return element.notifier(); }

private:
    Create m_create;
};

}  // namespace dorvane::platform
