#pragma once

#include <qcorotask.h>
#include <QObject>
#include <QPointer>

#include "platform/state/future_provider.h"

namespace dorvane::platform {

namespace detail {
template <typename N, typename S>
class NotifierElement;
template <typename N, typename T>
class AsyncNotifierElement;
}  // namespace detail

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
        if (m_onChange)
            m_onChange();
    }

private:
    template <typename N, typename T>
    friend class detail::NotifierElement;

    S m_state;
    std::function<void()> m_onChange;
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
        if (m_element)
            m_element->setState(std::move(state));
    }

private:
    template <typename N, typename U>
    friend class detail::AsyncNotifierElement;

    detail::AsyncElement<T>* m_element = nullptr;
};

namespace detail {

template <typename N, typename S>
class NotifierElement : public ElementBase {
public:
    using Create = std::function<std::unique_ptr<N>(Ref)>;

    NotifierElement(ProviderContainer& container, const ProviderBase& provider, Create create)
        : ElementBase(container, provider), m_create(std::move(create)) {}

    N& notifier() const {
        if (m_error)
            std::rethrow_exception(m_error);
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

// The notifier is made once, with the element; its build runs as a future.
template <typename N, typename T>
class AsyncNotifierElement : public FutureElement<T> {
public:
    using MakeNotifier = std::function<std::unique_ptr<N>()>;

    AsyncNotifierElement(ProviderContainer& container, const ProviderBase& provider,
                         const MakeNotifier& make)
        : AsyncNotifierElement(container, provider, make()) {}

    N& notifier() const { return *m_notifier; }

private:
    AsyncNotifierElement(ProviderContainer& container, const ProviderBase& provider,
                         std::unique_ptr<N> notifier)
        : FutureElement<T>(container, provider, buildOf(notifier.get())),
          m_notifier(std::move(notifier)) {
        m_notifier->m_element = this;
    }

    static typename FutureElement<T>::Create buildOf(N* notifier) {
        QPointer<N> guard(notifier);
        return [guard](Ref ref) -> QCoro::Task<T> {
            if (!guard)
                throw ProviderStateError("The notifier is gone.");
            return guard->build(std::move(ref));
        };
    }

    std::unique_ptr<N> m_notifier;
};

}  // namespace detail

// The provider of a Notifier: made from the providers it watches, made
// anew when one of them changes. Reading it gives the notifier's state.
template <typename N, typename S>
class NotifierProvider : public detail::ProviderKind<detail::NotifierElement<N, S>,
                                                     std::function<std::unique_ptr<N>(Ref)>> {
public:
    using Value = S;
    using NotifierType = N;
    using Element = detail::NotifierElement<N, S>;
    using Create = typename Element::Create;

    NotifierProvider(QString name, Create create)
        : detail::ProviderKind<Element, Create>(std::move(name), std::move(create)) {}

    static S readFrom(Element& element) { return element.notifier().state(); }
    static N& notifierOf(Element& element) { return element.notifier(); }
};

// The provider of an AsyncNotifier, made once; its state is the notifier's.
template <typename N, typename T>
class AsyncNotifierProvider
    : public detail::AsyncProviderKind<detail::AsyncNotifierElement<N, T>,
                                       std::function<std::unique_ptr<N>()>, T> {
public:
    using NotifierType = N;
    using Element = detail::AsyncNotifierElement<N, T>;
    using Create = typename Element::MakeNotifier;

    explicit AsyncNotifierProvider(
        QString name, Create create = [] { return std::make_unique<N>(); })
        : detail::AsyncProviderKind<Element, Create, T>(std::move(name), std::move(create)) {}

    static N& notifierOf(Element& element) { return element.notifier(); }
};

}  // namespace dorvane::platform
