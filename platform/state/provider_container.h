#pragma once

// The provider container: named, lazily computed, cached values that depend
// on one another. A provider is a global, immutable description (how to
// compute its value); the container holds one element per provider used,
// with its state, what it watches and who watches it, for as long as the
// container lives. Everything runs on the UI thread.
//
// When a state changes, the container brings the graph up to date in one
// pass in dependency order: every element that may be affected is first
// marked, and an element recomputes only after all it watches are current,
// so no element computes twice for one change, and an element whose watched
// values all stayed the same does not compute at all.

#include <qcorotask.h>
#include <QCoreApplication>
#include <QString>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/async/completer.h"
#include "platform/state/async_value.h"

namespace dorvane::platform {

class ProviderContainer;
class Ref;

// Raised when a provider is used in a way the container cannot serve: a
// provider that watches itself through others, or a run whose container
// is gone.
class ProviderStateError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

namespace detail {

class ElementBase;

// One computation of an element. A run is discarded when its element
// computes again or goes away; a future's body may outlive its run, and
// then its reads still work but its result is ignored.
struct RunState {
    ElementBase* element = nullptr;
    ProviderContainer* container = nullptr;
    std::weak_ptr<bool> containerAlive;  // a discarded run may outlive its container
    bool current = true;
    std::vector<std::function<void()>> disposers;
};

}  // namespace detail

class ProviderBase {
public:
    explicit ProviderBase(QString name) : m_name(std::move(name)) {}
    virtual ~ProviderBase() = default;
    ProviderBase(const ProviderBase&) = delete;
    ProviderBase& operator=(const ProviderBase&) = delete;

    const QString& name() const { return m_name; }

    virtual std::unique_ptr<detail::ElementBase> createElement(
        ProviderContainer& container) const = 0;

private:
    QString m_name;
};

// Replaces how one provider computes, for one container (tests, a second
// back end). Made by the provider kinds' overrideWith... operations.
class Override {
public:
    using Factory = std::function<std::unique_ptr<detail::ElementBase>(ProviderContainer&)>;
    Override(const ProviderBase* target, Factory factory)
        : m_target(target), m_factory(std::move(factory)) {}

    const ProviderBase* target() const { return m_target; }
    const Factory& factory() const { return m_factory; }

private:
    const ProviderBase* m_target;
    Factory m_factory;
};

namespace detail {

class ElementBase {
public:
    ElementBase(ProviderContainer& container, const ProviderBase& provider);
    virtual ~ElementBase();
    ElementBase(const ElementBase&) = delete;
    ElementBase& operator=(const ElementBase&) = delete;

    const ProviderBase& provider() const { return m_provider; }
    ProviderContainer& container() const { return m_container; }

    // Computes on first use, after an invalidation that was left for the
    // next read, and when something it watches changed.
    void ensureCurrent();
    // Called by the pass for an element marked by a change.
    void process();
    // Computes again: at once while something watches it, else at the next
    // read (its current run, with its subscriptions and timers, ends now).
    void invalidate();

    // Ends the current run for good: the element or its container goes.
    void detach();

    void addDependency(ElementBase* dependency);
    bool isWatched() const { return !m_dependents.empty() || !m_listeners.empty(); }
    bool hasBuilt() const { return m_built; }

    quint64 addListener(std::function<void()> listener);
    void removeListener(quint64 id);
    void notifyListeners();

protected:
    enum class Reason { First, Refresh, Reload };

    // Starts a new computation; the previous run has been discarded and a
    // new one begun (currentRun()).
    virtual void build(Reason reason) = 0;
    // The state changed: dependents recompute, listeners hear of it.
    void stateChanged();
    const std::shared_ptr<RunState>& currentRun() const { return m_run; }
    // Ends the current run: its disposers run (subscriptions close, timers stop).
    void discardRun();

private:
    enum class Flag { Clean, Check, Dirty };

    void markDirty();
    void markCheck();
    void clearDependencies();

    ProviderContainer& m_container;
    const ProviderBase& m_provider;
    std::vector<ElementBase*> m_dependencies;
    std::vector<ElementBase*> m_dependents;
    struct Listener {
        quint64 id;
        quint64 since;  // changes up to this one happened before it listened
        std::function<void()> callback;
    };
    std::vector<Listener> m_listeners;
    quint64 m_nextListenerId = 1;
    quint64 m_lastChange = 0;
    std::shared_ptr<RunState> m_run;
    Flag m_flag = Flag::Clean;
    bool m_built = false;
    bool m_refreshRequested = false;
    bool m_updating = false;
};

}  // namespace detail

// A listener on one provider; destroying it removes the listener. Move-only.
class ProviderSubscription {
public:
    ProviderSubscription() = default;
    ProviderSubscription(std::weak_ptr<bool> containerAlive, detail::ElementBase* element,
                         quint64 id)
        : m_alive(std::move(containerAlive)), m_element(element), m_id(id) {}
    ~ProviderSubscription() { close(); }
    ProviderSubscription(ProviderSubscription&& other) noexcept { *this = std::move(other); }
    ProviderSubscription& operator=(ProviderSubscription&& other) noexcept {
        if (this != &other) {
            close();
            m_alive = std::move(other.m_alive);
            m_element = std::exchange(other.m_element, nullptr);
            m_id = other.m_id;
        }
        return *this;
    }

    void close();
    bool isActive() const { return m_element != nullptr; }

private:
    std::weak_ptr<bool> m_alive;
    detail::ElementBase* m_element = nullptr;
    quint64 m_id = 0;
};

class ProviderContainer {
public:
    explicit ProviderContainer(std::vector<Override> overrides = {});
    ~ProviderContainer();
    ProviderContainer(const ProviderContainer&) = delete;
    ProviderContainer& operator=(const ProviderContainer&) = delete;

    // The current state of a provider, computed on first use. Sets up no
    // dependency. A plain provider's failure is raised here.
    template <typename P>
    typename P::Value read(const P& provider) {
        Batch batch(*this);
        auto& element = currentElement(provider);
        return P::readFrom(element);
    }

    // The controller object of a notifier provider.
    template <typename P>
    typename P::NotifierType& notifier(const P& provider) {
        Batch batch(*this);
        return P::notifierOf(currentElement(provider));
    }

    // The data of a live or future provider: the current data, or the next
    // result once it arrives when the provider is loading; its error raised.
    template <typename P>
    QCoro::Task<typename P::DataType> future(const P& provider);

    // `onChange` runs after every pass in which the provider's state
    // changed, once per pass. The provider is computed now if it was not.
    template <typename P>
    ProviderSubscription listen(const P& provider, std::function<void()> onChange) {
        Batch batch(*this);
        auto& element = currentElement(provider);
        return ProviderSubscription(m_alive, &element, element.addListener(std::move(onChange)));
    }

    void invalidate(const ProviderBase& provider);
    bool exists(const ProviderBase& provider) const { return m_elements.count(&provider) != 0; }

    // Runs `callback` at the end of the current pass (at once when none runs).
    void afterPass(std::function<void()> callback);

private:
    friend class detail::ElementBase;
    friend class Ref;
    friend class ProviderSubscription;

    // Keeps passes from starting while an element computes outside a pass
    // (a first read): the pass runs when the outermost batch ends.
    class Batch {
    public:
        explicit Batch(ProviderContainer& c) : m_c(c) { ++m_c.m_batchDepth; }
        ~Batch() {
            if (--m_c.m_batchDepth == 0)
                m_c.runPass();
        }

    private:
        ProviderContainer& m_c;
    };

    template <typename P>
    typename P::Element& currentElement(const P& provider) {
        auto& element = elementFor(provider);
        element.ensureCurrent();
        return static_cast<typename P::Element&>(element);
    }
    detail::ElementBase& elementFor(const ProviderBase& provider);

    void enqueue(detail::ElementBase* element) { m_queue.push_back(element); }
    void changed(detail::ElementBase* element);
    void runPass();

    std::map<const ProviderBase*, Override::Factory> m_overrides;
    std::map<const ProviderBase*, std::unique_ptr<detail::ElementBase>> m_elements;
    std::deque<detail::ElementBase*> m_queue;
    std::vector<detail::ElementBase*> m_changed;
    std::deque<std::function<void()>> m_afterPass;
    quint64 m_changeCount = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    int m_batchDepth = 0;
    bool m_inPass = false;
};

// What a provider's computation is given: watch and read other providers,
// register clean-up for when this run is discarded, invalidate. A copy
// refers to the same run; it stays usable after the run was discarded
// (reads work, watches set up nothing).
class Ref {
public:
    explicit Ref(std::shared_ptr<detail::RunState> run) : m_run(std::move(run)) {}

    // The provider's state, and this provider computes again when it changes.
    template <typename P>
    typename P::Value watch(const P& provider) const {
        ProviderContainer& c = container();
        ProviderContainer::Batch batch(c);
        auto& element = c.currentElement(provider);
        if (m_run->current && m_run->element)
            m_run->element->addDependency(&element);
        return P::readFrom(element);
    }
    template <typename P>
    typename P::Value read(const P& provider) const {
        return container().read(provider);
    }
    template <typename P>
    typename P::NotifierType& notifier(const P& provider) const {
        return container().notifier(provider);
    }
    template <typename P>
    QCoro::Task<typename P::DataType> future(const P& provider) const {
        return container().future(provider);
    }

    void invalidate(const ProviderBase& provider) const { container().invalidate(provider); }
    // Computes this provider again (nothing when this run was discarded).
    void invalidateSelf() const;
    // Runs when this run is discarded; at once when it already was.
    void onDispose(std::function<void()> callback) const;
    // Whether this run is still the provider's current one.
    bool isCurrent() const { return m_run->current; }

    ProviderContainer& container() const {
        const auto alive = m_run->containerAlive.lock();
        if (!alive || !*alive || !m_run->container)
            throw ProviderStateError("The provider container is gone.");
        return *m_run->container;
    }

private:
    std::shared_ptr<detail::RunState> m_run;
};

template <typename P>
QCoro::Task<typename P::DataType> ProviderContainer::future(const P& provider) {
    using Data = typename P::DataType;
    auto state = read(provider);
    if (state.isLoading()) {
        // The listener holds the only completer: the container going away
        // drops it, which fails the wait instead of leaving it hanging.
        Completer<AsyncValue<Data>> completer;
        auto next = completer.future();
        ProviderSubscription subscription =
            listen(provider, [this, &provider, completer = std::move(completer)]() {
                auto current = P::readFrom(static_cast<typename P::Element&>(elementFor(provider)));
                if (!current.isLoading())
                    completer.complete(current);
            });
        state = co_await next;
    }
    if (state.status() == AsyncValue<Data>::Status::Error)
        std::rethrow_exception(state.error());
    co_return *state.valueOrNull();
}

}  // namespace dorvane::platform
