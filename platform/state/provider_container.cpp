/*
 * Carries a state change through the graph of elements and recomputes the affected ones.
 * stateChanged() marks direct dependents dirty and those further down as check, and queues them;
 * runPass() then processes the queue, where a watched element first brings its dependencies
 * current and builds only if it ended up dirty. Listeners run once that queue is empty, after-pass
 * callbacks once no listeners are due either. Marking only queues, so whoever marks must also see
 * that a pass starts, through changed() or the end of a Batch.
 */
#include "platform/state/provider_container.h"

#include <QDebug>
#include <algorithm>

namespace dorvane::platform {

namespace {

QString describe(std::exception_ptr error) {
    try {
        // Rethrowing is how the stored exception gets its type back; the pointer must not be null.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

// Listeners and clean-up belong to screens and services; one that fails
// must not stop the others or reach the event loop.
template <typename F>
void runGuarded(const char* what, F&& f) {
    try {
        f();
    } catch (...) {
        qCritical().noquote() << what << describe(std::current_exception());
    }
}

}  // namespace

namespace detail {

ElementBase::ElementBase(ProviderContainer& container, const ProviderBase& provider)
    : m_container(container), m_provider(provider) {}

ElementBase::~ElementBase() {
    detach();
}

// Copies of a Ref may hold the run longer than the element lives, so its pointers are cleared and
// Ref::container() throws from then on. A second call finds the run already discarded.
void ElementBase::detach() {
    discardRun();
    if (m_run) {
        m_run->element = nullptr;
        m_run->container = nullptr;
    }
}

void ElementBase::ensureCurrent() {
    // If A watches B and B watches A, building A computes B, which asks for A again and arrives
    // here with the flag still set.
    if (m_updating) {
        throw ProviderStateError(
            ("The provider " + m_provider.name() + " depends on itself.").toStdString());
    }
    if (m_built && m_flag == Flag::Clean)
        return;
    m_updating = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_updating};

    // Everything it watches first, so that it computes once, on current
    // values; a watched value that changes marks this one dirty.
    if (m_built) {
        const auto dependencies = m_dependencies;
        for (ElementBase* dependency : dependencies)
            dependency->ensureCurrent();
    }
    // Read after the loop on purpose: a dependency that changed there has called markDirty() on
    // this element, turning Check into Dirty. If none changed, it is still Check and keeps its
    // value.
    const bool mustBuild = !m_built || m_flag == Flag::Dirty;
    const Reason reason = !m_built             ? Reason::First
                          : m_refreshRequested ? Reason::Refresh
                                               : Reason::Reload;
    // Cleared before build(), so that a mark arriving during the build is kept for another round.
    m_flag = Flag::Clean;
    if (!mustBuild)
        return;

    m_refreshRequested = false;
    // The old clean-up runs before the new computation starts, and the dependencies are dropped
    // because Ref::watch() collects them again during the build.
    discardRun();
    clearDependencies();
    m_run = std::make_shared<RunState>();
    m_run->element = this;
    m_run->container = &m_container;
    m_run->containerAlive = m_container.m_alive;
    m_built = true;
    build(reason);
}

void ElementBase::process() {
    if (m_flag == Flag::Clean)
        return;
    // The flag stays set, so the next read brings the element current. One that is only Check
    // keeps its run, since the values it watches may turn out unchanged.
    if (!isWatched()) {
        // Nobody watches it: its old run ends now (no stale query stays
        // open), the new one starts at its next read.
        if (m_flag == Flag::Dirty)
            discardRun();
        return;
    }
    ensureCurrent();
}

void ElementBase::invalidate() {
    if (!m_built)
        return;
    m_refreshRequested = true;
    markDirty();
}

// Watching the same provider twice in one run leaves a single edge, recorded on both sides.
void ElementBase::addDependency(ElementBase* dependency) {
    if (std::find(m_dependencies.begin(), m_dependencies.end(), dependency) !=
        m_dependencies.end()) {
        return;
    }
    m_dependencies.push_back(dependency);
    dependency->m_dependents.push_back(this);
}

void ElementBase::clearDependencies() {
    for (ElementBase* dependency : m_dependencies) {
        std::erase(dependency->m_dependents, this);
    }
    m_dependencies.clear();
}

quint64 ElementBase::addListener(std::function<void()> listener) {
    const quint64 id = m_nextListenerId++;
    // If the first build raises the change count from 4 to 5, the listener is stored with 5 and
    // skips that change; it hears change 6.
    m_listeners.push_back(Listener{id, m_container.m_changeCount, std::move(listener)});
    return id;
}

void ElementBase::removeListener(quint64 id) {
    std::erase_if(m_listeners, [id](const Listener& l) { return l.id == id; });
}

void ElementBase::notifyListeners() {
    // A listener may remove itself or others while we call them.
    const auto listeners = m_listeners;
    for (const Listener& listener : listeners) {
        // A change made before it listened (its own first computation) is
        // already in what it saw.
        if (listener.since >= m_lastChange)
            continue;
        const bool stillListening =
            std::any_of(m_listeners.begin(), m_listeners.end(),
                        [&](const Listener& l) { return l.id == listener.id; });
        if (stillListening)
            runGuarded("A provider listener failed:", listener.callback);
    }
}

void ElementBase::stateChanged() {
    const auto dependents = m_dependents;
    for (ElementBase* dependent : dependents)
        dependent->markDirty();
    // The number is set and the dependents are queued before changed(), which may run the whole
    // pass before it returns.
    m_lastChange = ++m_container.m_changeCount;
    m_container.changed(this);
}

void ElementBase::discardRun() {
    if (!m_run || !m_run->current)
        return;
    // Set first, so that a disposer which registers more clean-up has it run at once instead of
    // added to a list nobody empties again.
    m_run->current = false;
    auto disposers = std::exchange(m_run->disposers, {});
    for (auto& dispose : disposers)
        runGuarded("A provider's clean-up failed:", dispose);
}

void ElementBase::markDirty() {
    if (m_flag == Flag::Dirty)
        return;
    // Going from Check to Dirty needs no walk down, as the dependents were marked when this became
    // Check. The second queue entry is harmless: process() returns at once on a clean element.
    const bool wasClean = m_flag == Flag::Clean;
    m_flag = Flag::Dirty;
    m_container.enqueue(this);
    if (wasClean) {
        for (ElementBase* dependent : m_dependents)
            dependent->markCheck();
    }
}

void ElementBase::markCheck() {
    // Stops at elements already marked. With B and C watching A, and D watching both, D is marked
    // through B and skipped through C, then builds at most once for the change.
    if (m_flag != Flag::Clean)
        return;
    m_flag = Flag::Check;
    m_container.enqueue(this);
    for (ElementBase* dependent : m_dependents)
        dependent->markCheck();
}

}  // namespace detail

void ProviderSubscription::close() {
    // The flag is tested besides the lock because the container's own pointer still exists while
    // its destructor runs clean-up.
    if (auto alive = m_alive.lock(); alive && *alive && m_element)
        m_element->removeListener(m_id);
    m_element = nullptr;
    m_alive.reset();
}

ProviderContainer::ProviderContainer(std::vector<Override> overrides) {
    // When two overrides name the same provider, the first one is kept, as emplace() does not
    // replace an entry.
    for (auto& o : overrides)
        m_overrides.emplace(o.target(), o.factory());
}

// With the alive flag off, clean-up that reads through a Ref gets an error, and the raised batch
// depth keeps any pass from starting.
ProviderContainer::~ProviderContainer() {
    *m_alive = false;
    // Every run ends before any element goes, so that nothing a run's
    // clean-up or a waiting future resumes can reach a half-destroyed graph.
    m_batchDepth = 1;
    for (auto& [provider, element] : m_elements)
        element->detach();
    m_elements.clear();
}

void ProviderContainer::invalidate(const ProviderBase& provider) {
    auto it = m_elements.find(&provider);
    if (it == m_elements.end())
        return;
    // The element only queues itself; the end of the batch starts the pass.
    Batch batch(*this);
    it->second->invalidate();
}

void ProviderContainer::afterPass(std::function<void()> callback) {
    m_afterPass.push_back(std::move(callback));
    runPass();
}

// Creates the element without computing it. Elements are keyed by the provider's address and refer
// back to it, so a provider must outlive the container.
detail::ElementBase& ProviderContainer::elementFor(const ProviderBase& provider) {
    auto it = m_elements.find(&provider);
    if (it != m_elements.end())
        return *it->second;
    auto overridden = m_overrides.find(&provider);
    std::unique_ptr<detail::ElementBase> element =
        overridden != m_overrides.end() ? overridden->second(*this) : provider.createElement(*this);
    auto& result = *element;
    m_elements.emplace(&provider, std::move(element));
    return result;
}

void ProviderContainer::changed(detail::ElementBase* element) {
    // An element that changes several times before its listeners run is listed once.
    if (std::find(m_changed.begin(), m_changed.end(), element) == m_changed.end()) {
        m_changed.push_back(element);
    }
    runPass();
}

void ProviderContainer::runPass() {
    // A nested call can return at once: the running loop, or the end of the outermost batch, picks
    // up what was queued.
    if (m_inPass || m_batchDepth > 0)
        return;
    m_inPass = true;
    while (true) {
        if (!m_queue.empty()) {
            detail::ElementBase* element = m_queue.front();
            m_queue.pop_front();
            runGuarded("A provider failed to update:", [element] { element->process(); });
            continue;
        }
        if (!m_changed.empty()) {
            // Changes made by these listeners go to a fresh list, and the elements they queue are
            // processed before the next round of listeners.
            const auto changed = std::exchange(m_changed, {});
            for (detail::ElementBase* element : changed)
                element->notifyListeners();
            continue;
        }
        if (!m_afterPass.empty()) {
            auto callback = std::move(m_afterPass.front());
            m_afterPass.pop_front();
            runGuarded("A provider listener failed:", callback);
            continue;
        }
        break;
    }
    m_inPass = false;
}

void Ref::invalidateSelf() const {
    if (!m_run->current || !m_run->element || !m_run->container)
        return;
    ProviderContainer::Batch batch(container());
    m_run->element->invalidate();
}

void Ref::onDispose(std::function<void()> callback) const {
    // A discarded run has already run its disposers, so a late callback would otherwise never be
    // called.
    if (!m_run->current) {
        runGuarded("A provider's clean-up failed:", callback);
        return;
    }
    m_run->disposers.push_back(std::move(callback));
}

}  // namespace dorvane::platform
