#pragma once

#include <concepts>
#include <optional>

#include "platform/state/provider_kind.h"

namespace dorvane::platform {

namespace detail {

template <typename T>
class PlainElement : public ElementBase {
public:
    using Create = std::function<T(Ref)>;

    PlainElement(ProviderContainer& container, const ProviderBase& provider, Create create)
        : ElementBase(container, provider), m_create(std::move(create)) {}

    T value() const {
        if (m_error)
            std::rethrow_exception(m_error);
        return *m_value;
    }

protected:
    void build(Reason reason) override {
        std::optional<T> next;
        std::exception_ptr error;
        try {
            next.emplace(m_create(Ref(currentRun())));
        } catch (...) {
            error = std::current_exception();
        }
        bool changed = reason == Reason::First;
        if (error) {
            changed = changed || error != m_error;
        } else {
            changed = changed || m_error || !m_value || !same(*m_value, *next);
        }
        m_value = std::move(next);
        m_error = error;
        if (changed)
            stateChanged();
    }

private:
    static bool same(const T& a, const T& b) {
        if constexpr (std::equality_comparable<T>) {
            return a == b;
        } else {
            return false;
        }
    }

    Create m_create;
    std::optional<T> m_value;
    std::exception_ptr m_error;
};

}  // namespace detail

// A plain value computed from the providers it watches, computed again when
// one of them changes. Its dependents hear of it only when the new value
// differs from the old one (for types that can be compared). A computation
// that fails makes every read of it fail with the same error.
template <typename T>
class Provider : public detail::ProviderKind<detail::PlainElement<T>, std::function<T(Ref)>> {
public:
    using Value = T;
    using Element = detail::PlainElement<T>;
    using Create = typename Element::Create;

    Provider(QString name, Create create)
        : detail::ProviderKind<Element, Create>(std::move(name), std::move(create)) {}

    Override overrideWithValue(T value) const {
        return this->overrideWith([value](Ref) { return value; });
    }

    static T readFrom(Element& element) { return element.value(); }
};

}  // namespace dorvane::platform
