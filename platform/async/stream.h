#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace dorvane::platform {

// A live subscription. Destroying it (or cancel()) stops the stream at once:
// no callback runs afterwards, and the producer's teardown runs. Move-only.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : m_cancel(std::move(cancel)) {}
    ~Subscription() { cancel(); }

    Subscription(Subscription&& other) noexcept : m_cancel(std::exchange(other.m_cancel, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            cancel();
            m_cancel = std::exchange(other.m_cancel, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    void cancel() {
        if (auto cancel = std::exchange(m_cancel, {}))
            cancel();
    }
    bool isActive() const { return static_cast<bool>(m_cancel); }

private:
    std::function<void()> m_cancel;
};

namespace detail {

template <typename T>
struct SinkState {
    std::function<void(const T&)> onData;
    std::function<void(std::exception_ptr)> onError;
    std::function<void()> onDone;
    std::function<void()> teardown;
    bool active = true;

    void stop() {
        if (!active)
            return;
        active = false;
        if (auto t = std::exchange(teardown, {}))
            t();
    }
};

// Runs `fn` on the UI thread's next event-loop turn.
inline void postToEventLoop(std::function<void()> fn) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(fn), Qt::QueuedConnection);
}

}  // namespace detail

// The producer's end of one subscription. Copies share the subscription; after
// close() or the listener's cancel every call does nothing. UI thread only.
template <typename T>
class StreamSink {
public:
    explicit StreamSink(std::shared_ptr<detail::SinkState<T>> state) : m_state(std::move(state)) {}

    bool isActive() const { return m_state->active; }

    void add(const T& value) const {
        auto state = m_state;  // the listener may cancel inside its callback
        if (state->active && state->onData)
            state->onData(value);
    }
    void addError(std::exception_ptr error) const {
        auto state = m_state;
        if (state->active && state->onError)
            state->onError(error);
    }
    void close() const {
        auto state = m_state;
        if (!state->active)
            return;
        auto done = state->onDone;
        state->stop();
        if (done)
            done();
    }

private:
    std::shared_ptr<detail::SinkState<T>> m_state;
};

// A live sequence of values, errors and an end. Each listen() starts its own
// subscription by running the producer with a fresh sink; the producer answers
// with its teardown. Delivery happens on the UI thread.
template <typename T>
class Stream {
public:
    using value_type = T;
    using Teardown = std::function<void()>;
    using Producer = std::function<Teardown(StreamSink<T>)>;
    using OnData = std::function<void(const T&)>;
    using OnError = std::function<void(std::exception_ptr)>;
    using OnDone = std::function<void()>;

    // A stream that never emits.
    Stream() : m_producer([](StreamSink<T>) { return Teardown(); }) {}
    explicit Stream(Producer producer) : m_producer(std::move(producer)) {}

    Subscription listen(OnData onData, OnError onError = {}, OnDone onDone = {}) const {
        auto state = std::make_shared<detail::SinkState<T>>();
        state->onData = std::move(onData);
        state->onError = std::move(onError);
        state->onDone = std::move(onDone);
        Teardown teardown = m_producer(StreamSink<T>(state));
        if (state->active) {
            state->teardown = std::move(teardown);
        } else if (teardown) {
            teardown();  // closed while starting
        }
        std::weak_ptr<detail::SinkState<T>> weak = state;
        return Subscription([weak]() {
            if (auto s = weak.lock())
                s->stop();
        });
    }

    // One value, delivered on the next event-loop turn, then the end.
    static Stream<T> value(T v) {
        return Stream<T>([v = std::move(v)](StreamSink<T> sink) {
            detail::postToEventLoop([sink, v]() {
                sink.add(v);
                sink.close();
            });
            return Teardown();
        });
    }

    // One error, delivered on the next event-loop turn, then the end.
    static Stream<T> error(std::exception_ptr e) {
        return Stream<T>([e](StreamSink<T> sink) {
            detail::postToEventLoop([sink, e]() {
                sink.addError(e);
                sink.close();
            });
            return Teardown();
        });
    }

    // Each value turned by `f`; an exception from `f` becomes an error event
    // in place of that value, and the stream goes on.
    template <typename F, typename R = std::decay_t<std::invoke_result_t<F, const T&>>>
    Stream<R> map(F f) const {
        Stream<T> source = *this;
        return Stream<R>([source, f](StreamSink<R> sink) -> typename Stream<R>::Teardown {
            auto sub = std::make_shared<Subscription>(source.listen(
                [sink, f](const T& v) {
                    std::optional<R> mapped;
                    try {
                        mapped.emplace(f(v));
                    } catch (...) {
                        sink.addError(std::current_exception());
                        return;
                    }
                    sink.add(*mapped);
                },
                [sink](std::exception_ptr e) { sink.addError(e); }, [sink]() { sink.close(); }));
            return [sub]() { sub->cancel(); };
        });
    }

    // For each value, follows the stream that `f` makes of it, dropping the
    // one followed before. Ends when the source and the current inner ended.
    template <typename F, typename S = std::decay_t<std::invoke_result_t<F, const T&>>,
              typename R = typename S::value_type>
    Stream<R> switchMap(F f) const {
        Stream<T> source = *this;
        return Stream<R>([source, f](StreamSink<R> sink) -> typename Stream<R>::Teardown {
            struct State {
                Subscription outer;
                Subscription inner;
                bool outerDone = false;
                bool innerActive = false;
            };
            auto st = std::make_shared<State>();
            std::weak_ptr<State> weak = st;
            st->outer = source.listen(
                [sink, f, weak](const T& v) {
                    auto s = weak.lock();
                    if (!s)
                        return;
                    s->inner.cancel();
                    std::optional<S> next;
                    try {
                        next.emplace(f(v));
                    } catch (...) {
                        sink.addError(std::current_exception());
                        return;
                    }
                    s->innerActive = true;
                    s->inner = next->listen([sink](const R& r) { sink.add(r); },
                                            [sink](std::exception_ptr e) { sink.addError(e); },
                                            [sink, weak]() {
                                                auto s2 = weak.lock();
                                                if (!s2)
                                                    return;
                                                s2->innerActive = false;
                                                if (s2->outerDone)
                                                    sink.close();
                                            });
                },
                [sink](std::exception_ptr e) { sink.addError(e); },
                [sink, weak]() {
                    auto s = weak.lock();
                    if (!s)
                        return;
                    s->outerDone = true;
                    if (!s->innerActive)
                        sink.close();
                });
            return [st]() {
                st->outer.cancel();
                st->inner.cancel();
            };
        });
    }

    // For each value, follows the stream that `f` makes of it to its end
    // before taking the next value (which waits meanwhile). An inner stream
    // that never ends therefore keeps being followed alone.
    template <typename F, typename S = std::decay_t<std::invoke_result_t<F, const T&>>,
              typename R = typename S::value_type>
    Stream<R> asyncExpand(F f) const {
        Stream<T> source = *this;
        return Stream<R>([source, f](StreamSink<R> sink) -> typename Stream<R>::Teardown {
            struct State {
                Subscription outer;
                Subscription inner;
                std::deque<T> pending;
                bool outerDone = false;
                bool innerActive = false;
            };
            auto st = std::make_shared<State>();
            std::weak_ptr<State> weak = st;
            auto startNext = std::make_shared<std::function<void()>>();
            *startNext = [sink, f, weak,
                          startNextWeak = std::weak_ptr<std::function<void()>>(startNext)]() {
                auto s = weak.lock();
                if (!s || s->innerActive)
                    return;
                if (s->pending.empty()) {
                    if (s->outerDone)
                        sink.close();
                    return;
                }
                T v = std::move(s->pending.front());
                s->pending.pop_front();
                std::optional<S> next;
                try {
                    next.emplace(f(v));
                } catch (...) {
                    sink.addError(std::current_exception());
                    if (auto again = startNextWeak.lock())
                        (*again)();
                    return;
                }
                s->innerActive = true;
                s->inner = next->listen([sink](const R& r) { sink.add(r); },
                                        [sink](std::exception_ptr e) { sink.addError(e); },
                                        [weak, startNextWeak]() {
                                            auto s2 = weak.lock();
                                            if (!s2)
                                                return;
                                            s2->innerActive = false;
                                            if (auto again = startNextWeak.lock())
                                                (*again)();
                                        });
            };
            st->outer = source.listen(
                [weak, startNext](const T& v) {
                    auto s = weak.lock();
                    if (!s)
                        return;
                    s->pending.push_back(v);
                    (*startNext)();
                },
                [sink](std::exception_ptr e) { sink.addError(e); },
                [weak, startNext]() {
                    auto s = weak.lock();
                    if (!s)
                        return;
                    s->outerDone = true;
                    (*startNext)();
                });
            return [st, startNext]() {
                st->outer.cancel();
                st->inner.cancel();
            };
        });
    }

private:
    Producer m_producer;
};

// A broadcast source: every listener of stream() gets what is added after it
// started listening. Optionally replays the latest value to new listeners
// (as a snapshot of current state). UI thread only.
template <typename T>
class StreamController {
public:
    explicit StreamController(bool replayLatest = false) : m_shared(std::make_shared<Shared>()) {
        m_shared->replayLatest = replayLatest;
    }

    Stream<T> stream() const {
        std::weak_ptr<Shared> weak = m_shared;
        return Stream<T>([weak](StreamSink<T> sink) -> typename Stream<T>::Teardown {
            auto shared = weak.lock();
            if (!shared) {
                sink.close();
                return {};
            }
            const quint64 id = shared->nextId++;
            shared->sinks.emplace_back(id, sink);
            if (shared->replayLatest && shared->latest) {
                T latest = *shared->latest;
                detail::postToEventLoop([sink, latest]() { sink.add(latest); });
            }
            return [weak, id]() {
                if (auto s = weak.lock()) {
                    std::erase_if(s->sinks, [id](const auto& entry) { return entry.first == id; });
                }
            };
        });
    }

    void add(const T& value) {
        if (m_shared->replayLatest)
            m_shared->latest = value;
        auto sinks = m_shared->sinks;  // a listener may cancel while we deliver
        for (auto& [id, sink] : sinks)
            sink.add(value);
    }
    void addError(std::exception_ptr e) {
        auto sinks = m_shared->sinks;
        for (auto& [id, sink] : sinks)
            sink.addError(e);
    }
    bool hasListeners() const { return !m_shared->sinks.empty(); }
    const std::optional<T>& latest() const { return m_shared->latest; }

private:
    struct Shared {
        std::vector<std::pair<quint64, StreamSink<T>>> sinks;
        std::optional<T> latest;
        quint64 nextId = 0;
        bool replayLatest = false;
    };
    std::shared_ptr<Shared> m_shared;
};

}  // namespace dorvane::platform
